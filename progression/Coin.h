#pragma once
#include "platform/Component.h"

namespace game {

// A coin on a long level's track: the car passing through takes it away.
class Coin : public eng::Component {
public:
    int CoinValue = 1;  // kept for scene data; not read

    void OnTriggerEnter(eng::Collider& other) override;
    void PlayerEntered(eng::GameObject& other);
};

} // namespace game
