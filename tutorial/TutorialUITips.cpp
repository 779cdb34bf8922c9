#include "tutorial/TutorialUITips.h"

#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "tutorial/TutorialLevel.h"

namespace game {

void TutorialUITips::OnTriggerEnter(eng::Collider& other) { PlayerEntered(other.gameObject()); }

void TutorialUITips::PlayerEntered(eng::GameObject& other) {
    if (shown_ || other.tag != "Player") return;
    // Each tip shows once per run.
    shown_ = true;
    for (eng::Collider* volume : gameObject().GetComponents<eng::Collider>())
        if (volume->isTrigger) volume->SetEnabled(false);
    TutorialLevel::Freeze(gameObject().world(), TipWindow);
}

} // namespace game

using game::TutorialUITips;
CREST_COMPONENT(TutorialUITips) { t.Field("TipWindow", &TutorialUITips::TipWindow); }
