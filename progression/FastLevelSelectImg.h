#pragma once
#include "platform/Component.h"

namespace game {

class MapNavigation;

// A section tab of the level map that lights up while its part of the map
// (a range of content x positions) is in view.
class FastLevelSelectImg : public eng::Component {
public:
    MapNavigation* MN = nullptr;
    float min = 0.0f;
    float max = 0.0f;
    eng::GameObject* selected = nullptr;
    eng::GameObject* selectedNo = nullptr;

    void Update() override;
};

} // namespace game
