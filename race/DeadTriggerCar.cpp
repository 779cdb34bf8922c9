#include "race/DeadTriggerCar.h"

#include "daily/DailyMissionsManager.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "race/EndOfGame.h"
#include "race/Pause.h"
#include "race/RaceLinks.h"

namespace game {

void DeadTriggerCar::Start() {
    eng::World& world = gameObject().world();
    if (!ELL) {
        auto finishes = RaceLinks::All(world, "EndLevelLoong", true);
        if (!finishes.empty()) ELL = &finishes.front()->gameObject();
    }
    LoongLevel = ELL != nullptr;
    DeadTime = 0.05f;
    if (!LoongLevel) {
        if (!deadScr) deadScr = world.FindObjectOfType<Pause>(true);
        if (!EoG)
            if (eng::GameObject* finish = world.FindIncludingInactive("EndOfGame")) EoG = finish->GetComponent<EndOfGame>();
        if (!EoG) EoG = world.FindObjectOfType<EndOfGame>(true);
    }
    if (!TB) {
        auto receivers = RaceLinks::All(world, "TouchButton", true);
        if (!receivers.empty()) TB = &receivers.front()->gameObject();
    }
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
    // A long level's end acts once by itself, whatever calls it later.
    if (LoongLevel) return false;
    return EoG && EoG->StopEverithing;
}

void DeadTriggerCar::Update() {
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
        RaceLinks::Set(RaceLinks::InTree(player, "CarAudioILH"), "EngineWork", 0);
        RaceLinks::EnableAll(player, "AudioSource", false);
        RaceLinks::Call(RaceLinks::On(ELL, "EndLevelLoong"), "EndLevel");
        RaceLinks::Set(RaceLinks::InTree(player, "m2DCarControll"), "Dead", true);
        ReportDeed(1, core::MissionType::DestroyCar, core::MissionCountType::Car);
        Dead = true;
        return;
    }
    // A race that is paid, or that ended at the finish, is not lost afterwards.
    if (EoG && (EoG->Rewareded || EoG->StopEverithing)) return;

    RaceLinks::Set(RaceLinks::InTree(player, "CarAudioILH"), "EngineWork", 0);
    RaceLinks::EnableAll(player, "AudioSource", false);
    if (EoG) EoG->PlayerNotFinished = true;
    if (EoG && EoG->IsCupRace())
        EoG->CupLevelFinish();
    else if (deadScr)
        TimeOver ? deadScr->TimeOverScreen() : deadScr->GameOverScreen();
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
    t.Field("ELL", &DeadTriggerCar::ELL);
    t.Op("DeadFunction", &DeadTriggerCar::DeadFunction);
}
