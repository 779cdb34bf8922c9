#pragma once
#include "platform/Component.h"

namespace game {

// The volume around a crowd: dresses it for the weather (sunny, rainy or snowy
// spectators), hides it when crowds are switched off, and sends it home once
// the car has gone through, so it costs nothing for the rest of the race.
class CrowdDeactivation : public eng::Component {
public:
    eng::GameObject* Crowd = nullptr;
    eng::GameObject* Sunny = nullptr;
    eng::GameObject* Rainy = nullptr;
    eng::GameObject* Snowy = nullptr;

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void HitColliderEntered();
};

} // namespace game
