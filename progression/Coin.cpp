#include "progression/Coin.h"

#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"

namespace game {

void Coin::OnTriggerEnter(eng::Collider& other) { PlayerEntered(other.transform().root()->gameObject()); }

void Coin::PlayerEntered(eng::GameObject& other) {
    // The car's several colliders may enter in one step; it is taken once.
    if (other.tag != "Player" || !gameObject().activeSelf()) return;
    gameObject().SetActive(false);
    gameObject().world().Destroy(gameObject());
}

} // namespace game

using game::Coin;
CREST_COMPONENT(Coin) { t.Field("CoinValue", &Coin::CoinValue); }
