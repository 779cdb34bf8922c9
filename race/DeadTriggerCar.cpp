#include "race/DeadTriggerCar.h"

#include "daily/DailyMissionsManager.h"
#include "platform/Links.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "race/EndOfGame.h"
#include "race/Pause.h"
#include "race/RaceLinks.h"
#include "race/RaceParts.h"
#include "vehicle/CameraFollow.h"
#include "progression/EndLevelLoong.h"
#include "vehicle/TouchButton.h"
#include "vehicle/m2DCarControll.h"

namespace game {

void DeadTriggerCar::Start() {
    eng::World& world = gameObject().world();
    if (!ELL) ELL = world.FindObjectOfType<EndLevelLoong>(true);
    LoongLevel = ELL != nullptr;
    DeadTime = 0.05f;
    if (!LoongLevel) {
        if (!deadScr) deadScr = world.FindObjectOfType<Pause>(true);
        if (!EoG)
            if (eng::GameObject* finish = world.FindIncludingInactive("EndOfGame")) EoG = finish->GetComponent<EndOfGame>();
        if (!EoG) EoG = world.FindObjectOfType<EndOfGame>(true);
    }
    if (!TB) TB = RaceParts::Pedals(world);
}

namespace {
// Only ground and obstacles wreck: other volumes (stations, lines, zones) and
// the car's own parts do not.
bool Counts(const eng::Collider& other, const eng::Component& self) {
    return !other.isTrigger && other.transform().root() != self.transform().root();
}
} // namespace

void DeadTriggerCar::OnTriggerStay(eng::Collider& other) {
    if (Counts(other, *this)) ContactStay(other.gameObject());
}

void DeadTriggerCar::OnTriggerExit(eng::Collider& other) {
    if (Counts(other, *this)) ContactExit();
}

void DeadTriggerCar::ContactStay(const eng::GameObject& other) {
    if (RaceOver) return;  // the detector is switched off once the race is over
    const float step = eng::Time::fixedDeltaTime;
    timer += step;
    if (other.tag == "Road") timer += step;
}

void DeadTriggerCar::ContactExit() { timer = 0.0f; }

bool DeadTriggerCar::RaceEnded() const {
    if (LoongLevel) {
        return ELL && ELL->end;
    }
    return EoG && EoG->StopEverithing;
}

void DeadTriggerCar::FixedUpdate() {
    if (RaceEnded() && !RaceOver) {
        for (eng::Collider* volume : gameObject().GetComponents<eng::Collider>())
            if (volume->isTrigger) volume->SetEnabled(false);
        RaceOver = true;
    }
    if (timer >= DeadTime) DeadFunction();
}

void DeadTriggerCar::DeadFunction() {
    if (Dead) return;
    eng::World& world = gameObject().world();
    eng::GameObject* player = world.FindWithTag("Player");
    if (LoongLevel) {
        RaceParts::EngineIdle(world);
        RaceLinks::EnableSounds(player, false);
        if (ELL) ELL->EndLevel();
        if (m2DCarControll* car = RaceParts::Car(world)) car->Dead = true;
        ReportDeed(1, core::MissionType::DestroyCar, core::MissionCountType::Car);
        Dead = true;
        return;
    }
    // A race that is paid, or that ended at the finish, is not lost afterwards.
    if (EoG && (EoG->Rewareded || EoG->StopEverithing)) return;

    RaceParts::EngineIdle(world);
    RaceLinks::EnableSounds(player, false);
    if (EoG) EoG->PlayerNotFinished = true;
    if (EoG && EoG->IsCupRace()) {
        EoG->CupLevelFinish();
    } else if (deadScr) {
        TimeOver ? deadScr->TimeOverScreen() : deadScr->GameOverScreen();
        // The panel covers the middle of the screen, where the car is framed.
        if (CameraFollow* camera = RaceParts::Camera(world)) camera->WreckMove = true;
    }
    ReportDeed(1, core::MissionType::DestroyCar, core::MissionCountType::Car);
    Dead = true;
}

} // namespace game

using game::DeadTriggerCar;
CREST_COMPONENT(DeadTriggerCar) {
    t.Field("CM", &DeadTriggerCar::CM);
    t.Field("DeadTime", &DeadTriggerCar::DeadTime);
    t.Field("deadScr", &DeadTriggerCar::deadScr);
    t.Field("EoG", &DeadTriggerCar::EoG);
    t.Field("TB", &DeadTriggerCar::TB);
    t.Field("LoongLevel", &DeadTriggerCar::LoongLevel);
    t.Field("TimeOver", &DeadTriggerCar::TimeOver);
    t.Field("ELL", &DeadTriggerCar::ELL);
    t.Op("DeadFunction", &DeadTriggerCar::DeadFunction);
}
