#pragma once
#include "platform/Component.h"

namespace eng {
class UIRect;
}

namespace game {

// A simpler map scroller: once started, it eases a content rectangle to one
// fixed point and keeps it pinned there.
class MapButton : public eng::Component {
public:
    static constexpr float kScrollRate = 2.0f; // interpolation factor per second

    float x = 0.0f;
    float y = 0.0f;
    eng::UIRect* Content = nullptr;
    bool Move = false;

    void Update() override;
    void MoveCamera();
};

} // namespace game
