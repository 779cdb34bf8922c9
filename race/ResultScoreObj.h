#pragma once
#include <string>

#include "platform/Component.h"

namespace eng {
class Text;
}

namespace game {

// One row of the cup standings: a racer's name, race time (or "DNF") and cup points.
class ResultScoreObj : public eng::Component {
public:
    std::string Name;
    eng::Text* NameText = nullptr;
    float TimeResult = 0.0f;
    eng::Text* TimeText = nullptr;
    int Score = 0;
    eng::Text* ScoreText = nullptr;
    bool PlayerDNF = false;

    void SetResultObj();
};

} // namespace game
