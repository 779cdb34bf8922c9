#pragma once
#include "platform/Component.h"

namespace game {

// Confetti cannons at a finish: the first time the player car passes, the
// three bursts go off one after another, and die down after six seconds.
class ConfettiShoot : public eng::Component {
public:
    static constexpr float kShow = 6.0f;  // seconds the last burst stays before they die down

    eng::GameObject* Confetti1 = nullptr;
    eng::GameObject* Confetti2 = nullptr;
    eng::GameObject* Confetti3 = nullptr;
    float delay = 0.5f;
    bool shotted = false;

    void OnTriggerEnter(eng::Collider& other) override;
    void Shoot();
    void Update() override;

private:
    float elapsed_ = -1.0f;  // seconds since the shot; negative before it
};

} // namespace game
