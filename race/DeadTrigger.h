#pragma once
#include <string>

#include "platform/Component.h"

namespace game {

// A deadly zone (a chasm, water): whatever carries `ColliderTag` and enters it
// is wrecked at once, and the camera stops following it down.
class DeadTrigger : public eng::Component {
public:
    std::string ColliderTag = "Player";

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void Entered(eng::GameObject& other);
};

} // namespace game
