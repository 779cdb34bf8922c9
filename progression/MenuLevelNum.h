#pragma once
#include "platform/Component.h"

namespace game {

// The mission badge on a level button, shown when the level has a mission.
class MenuLevelNum : public eng::Component {
public:
    int LevelNum = 0;
    eng::GameObject* MissionIcon = nullptr;
    bool HaveMission = false;

    void FixedUpdate() override;
};

} // namespace game
