#include "tutorial/TutorialDead.h"

#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/render/Renderer.h"

namespace game {

void TutorialDead::Start() {
    // The zone is drawn in the scene data so designers see it; the player does not.
    for (eng::Renderer* r : gameObject().GetComponents<eng::Renderer>()) r->SetEnabled(false);
}

void TutorialDead::OnTriggerEnter(eng::Collider&) { Entered(); }

void TutorialDead::Entered() {
    // Several colliders of one car arrive in the same step; one reload is enough.
    if (restarting_) return;
    restarting_ = true;
    eng::World& world = gameObject().world();
    world.LoadScene(world.activeSceneName());
}

} // namespace game

using game::TutorialDead;
CREST_COMPONENT(TutorialDead) {}
