#pragma once
#include "platform/Component.h"

namespace game {

// Removes its object a while after it is switched on (broken gates and their
// debris); the pieces shrink away over the last part of the wait.
class DestroyByTimer : public eng::Component {
public:
    bool On = false;
    float timer = 4.0f;        // seconds left once switched on
    float ShrinkTime = 1.0f;   // the last seconds, in which the pieces shrink

    void Update() override;
    void SwitchOn() { On = true; }
    void SetTimer(float t) {
        timer = t;
        On = true;
    }
};

} // namespace game
