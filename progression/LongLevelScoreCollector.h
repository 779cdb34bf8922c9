#pragma once
#include "platform/Component.h"

namespace eng {
class World;
}

namespace game {

class EndLevelLoong;

// The one collector of a long level's coins (found or created on first use):
// gates and other breakables pay into it, and it hands the coins to the run.
class LongLevelScoreCollector : public eng::Component {
public:
    EndLevelLoong* ELL = nullptr;

    static LongLevelScoreCollector& Of(eng::World& world);
    void AddScore(int c);
};

} // namespace game
