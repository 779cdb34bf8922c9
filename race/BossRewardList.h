#pragma once
#include <vector>

#include "platform/Component.h"

namespace game {

// The boss reward windows of the result screen, one per boss number; all
// hidden until a boss win opens its own.
class BossRewardList : public eng::Component {
public:
    std::vector<eng::GameObject*> BossWindows;  // by boss number

    void Start() override;
    // Shows the window of the boss and runs its reward; a boss without a window pays nothing here.
    void Open(int boss);
};

} // namespace game
