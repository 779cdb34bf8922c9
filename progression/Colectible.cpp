#include "progression/Colectible.h"

#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"

namespace game {

void Colectible::Start() {
    if (!EndOfGame) EndOfGame = gameObject().world().FindIncludingInactive("EndOfGame");
}

void Colectible::OnTriggerEnter(eng::Collider& other) { PlayerEntered(other.transform().root()->gameObject()); }

void Colectible::PlayerEntered(eng::GameObject& other) {
    // The car's several colliders may enter in one step; it is taken once.
    if (other.tag != "Player" || !gameObject().activeSelf()) return;
    gameObject().SetActive(false);
    gameObject().world().Destroy(gameObject());
}

} // namespace game

using game::Colectible;
CREST_COMPONENT(Colectible) { t.Field("EndOfGame", &Colectible::EndOfGame); }
