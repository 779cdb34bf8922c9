#include "tutorial/TutorialEnd.h"

#include "core/SaveKeys.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "race/RaceParts.h"
#include "tutorial/TutorialCar.h"
#include "tutorial/TutorialLevel.h"
#include "tutorial/TutorialTouch.h"
#include "vehicle/CameraFollow.h"

namespace game {

void TutorialEnd::Start() {
    if (!TC)
        if (eng::GameObject* car = gameObject().world().FindWithTag("Player")) TC = car->GetComponent<TutorialCar>();
}

void TutorialEnd::OnTriggerEnter(eng::Collider& other) { PlayerEntered(other.gameObject()); }

void TutorialEnd::PlayerEntered(eng::GameObject& other) {
    if (finished_ || other.tag != "Player") return;
    finished_ = true;
    eng::World& world = gameObject().world();
    if (!TC) TC = other.GetComponent<TutorialCar>();
    if (TC) {
        TC->BrakePower = kFinishBrake;
        TC->Gass = 0.0f;
    }
    if (EndTip) EndTip->SetActive(true);
    if (TouchControlUI) TouchControlUI->SetActive(false);
    if (CameraFollow* camera = RaceParts::Camera(world)) {
        camera->StartMove = false;
        camera->EndMove = true;
    }
    if (TutorialTouch* touch = world.FindObjectOfType<TutorialTouch>(true)) touch->EngineIdle();
    // The tutorial's reward: car 0 at level 3, whatever it had before.
    core::keys::SetCarLevelPoints(0, kCarLevel);
    if (TutorialLevel* run = world.FindObjectOfType<TutorialLevel>(true)) run->startTimer = false;
}

void TutorialEnd::EndTutorial() {
    if (!gameObject().world().LoadScene("MainMenu")) eng::Log::Error("the tutorial cannot load the garage");
}

} // namespace game

using game::TutorialEnd;
CREST_COMPONENT(TutorialEnd) {
    t.Field("TC", &TutorialEnd::TC);
    t.Field("TouchControlUI", &TutorialEnd::TouchControlUI);
    t.Field("EndTip", &TutorialEnd::EndTip);
    t.Op("EndTutorial", &TutorialEnd::EndTutorial);
}
