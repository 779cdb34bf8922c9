#pragma once
#include "platform/Component.h"

namespace game {

// A collectible on a long level's track: the car passing through takes it away.
class Colectible : public eng::Component {
public:
    eng::GameObject* EndOfGame = nullptr;  // the object "EndOfGame", found at start

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void PlayerEntered(eng::GameObject& other);
};

} // namespace game
