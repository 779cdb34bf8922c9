#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/math/Vec.h"

namespace eng {
class PhysicsWorld;
}

namespace game {

// A breakable object by the track (a gate, a fence, a stack of crates): when
// the car's hit collider (tag "HitCollider") runs into its trigger volume it
// breaks once, fires its break event
// (which scene data binds to the coin and mission counting) and throws its
// pieces, the children that carry a rigid body (left disabled until then),
// along the car's way. The debris
// falls on the ground only, never on the car, so it cannot wreck it.
class BreakebleTrigger : public eng::Component {
public:
    static constexpr int kDebrisLayer = 13;
    // Lets the debris layer collide with the ground (layer 0) and other debris only.
    static void KeepDebrisOffTheCar(eng::PhysicsWorld& physics);

    bool DrawGizmo = false;  // kept for scene data; nothing draws it
    eng::Event DoThis;
    float Push = 0.9f;     // share of the car's speed the pieces take
    float Lift = 4.0f;     // upward speed of the pieces, m/s
    float Spin = 6.0f;     // largest spin of a piece, rad/s
    bool Broken = false;

    void Awake() override;
    void OnTriggerEnter(eng::Collider& other) override;
    // Breaks the object as a car moving at `velocity` would.
    void Break(eng::Vec3 velocity);
};

} // namespace game
