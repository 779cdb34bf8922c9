#pragma once
#include "platform/Component.h"
#include "platform/math/Vec.h"

namespace eng {
class Random;
}

namespace game {

class DestrGatesCount;

// A piece of a broken gate: the frame it comes loose it gets one kick along
// the gate's push direction, lies a while, then shrinks away and is removed,
// so a long run does not pile up debris bodies.
class ScaleOverTime : public eng::Component {
public:
    DestrGatesCount* dgc = nullptr;  // its gate; the nearest one above it when unset
    float timer = 5.0f;              // seconds the piece lies before it shrinks
    bool addforce = false;           // the kick has been given

    static constexpr float kGoneScale = 0.01f;

    void Awake() override;
    void Update() override;
    // The kick for push direction `d`: x in [5d, 10d], y and z whole numbers in -5..4.
    static eng::Vec3 Impulse(float d, eng::Random& random);
};

} // namespace game
