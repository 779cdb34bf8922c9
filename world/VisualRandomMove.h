#pragma once
#include "platform/Component.h"

namespace game {

// An interface element that slides in from the right and settles at a
// slightly random place near the left, easing in.
class VisualRandomMove : public eng::Component {
public:
    static constexpr float kStartX = 1300.0f;
    static constexpr float kSettle = 10.0f;  // close enough to stop

    bool isRuning = false;
    int EndPoint = 0;
    float dist = 0.0f;

    void StartAnimation();
    void Update() override;
};

} // namespace game
