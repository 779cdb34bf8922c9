#pragma once
#include <vector>

#include "platform/Component.h"

namespace eng {
class GameObject;
class Rigidbody;
}

namespace game {

// A stack by the track (crates, logs) held still until the car's hit collider
// (tag "HitCollider") runs into its volume: the pieces wait as frozen, sleeping
// bodies, tumble while the car is inside and freeze where they are as soon as
// any collider leaves the volume.
class SleepingOBJ : public eng::Component {
public:
    eng::GameObject* MainOBJ = nullptr;  // the object whose pieces are held

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    void Wake();
    void Freeze();
    bool awake() const { return awake_; }

private:
    void GatherPieces();

    std::vector<eng::Rigidbody*> pieces_;
    bool awake_ = false;
};

} // namespace game
