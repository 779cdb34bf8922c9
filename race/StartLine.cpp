#include "race/StartLine.h"

#include "core/SaveKeys.h"
#include "platform/Random.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "progression/MissionsManager.h"
#include "platform/SplineFollower.h"
#include "race/EndOfGame.h"
#include "race/NiceTimer.h"
#include "race/OponentSpriteChanger.h"
#include "race/RaceParts.h"
#include "replay/ReplaySystem.h"
#include "vehicle/CameraFollow.h"

namespace game {
namespace {
void Dress(eng::GameObject* marker, const std::string& picture) {
    if (!marker) return;
    if (auto* changer = marker->GetComponent<OponentSpriteChanger>()) changer->ChageSpriteICO(picture);
}

// Shows a marker and sends it along its path so that it arrives at the
// opponent's time.
void Launch(eng::GameObject* marker, eng::GameObject* follower, float pace) {
    if (marker) marker->SetActive(true);
    eng::GameObject* holder = follower ? follower : marker;
    auto* path = holder ? holder->GetComponentInChildren<eng::SplineFollower>(true) : nullptr;
    if (!path) return;
    path->timeScale = pace;
    path->elapsed = 0.0f;
    path->SetEnabled(true);
}
} // namespace

void StartLine::Start() {
    eng::World& world = gameObject().world();
    if (!EG) EG = world.FindObjectOfType<EndOfGame>(true);
    if (!NT)
        if (eng::GameObject* panel = world.FindIncludingInactive("InputEasy")) NT = panel->GetComponent<NiceTimer>();
    if (!OponentICO1) OponentICO1 = world.FindIncludingInactive("OponentICO1");
    if (!OponentICO2) OponentICO2 = world.FindIncludingInactive("OponentICO2");
    if (!OponentICO3) OponentICO3 = world.FindIncludingInactive("OponentICO3");
    for (eng::GameObject* marker : {OponentICO1, OponentICO2, OponentICO3})
        if (marker) marker->SetActive(false);

    if (!EG) return;
    EG->TakeCarrierValues();
    cup_ = EG->IsCupRace();
    boss_ = cup_ && EG->IsBossCup();
    if (!cup_) return;
    const MissionsManager* carrier = MissionsManager::Find();
    DressOponents(boss_, carrier ? carrier->BossNumber : 0);
    // The race's own level (each cup race keeps its own record), and its medal
    // times for a level never finished.
    const CupRules::TimeRange range = CupRules::OponentTimes(core::keys::RecordTime(EG->levelNum), boss_, EG->Platina,
                                                             EG->Gold, EG->Bronze);
    DrawOponentTimes(range, boss_);
}

void StartLine::DressOponents(bool bossCup, int bossNumber) {
    if (bossCup) {
        if (bossNumber >= 0 && bossNumber < int(BossSprites.size())) Dress(OponentICO1, BossSprites[size_t(bossNumber)]);
        return;
    }
    if (OponentSprites.empty()) return;
    for (eng::GameObject* marker : {OponentICO1, OponentICO2, OponentICO3}) {
        const int pick = eng::Random::Instance().Range(0, int(OponentSprites.size()));
        Dress(marker, OponentSprites[size_t(pick)]);
    }
}

void StartLine::DrawOponentTimes(CupRules::TimeRange range, bool bossCup) {
    eng::Random& random = eng::Random::Instance();
    if (bossCup) {
        Oponent1 = random.Range(range.min, range.max);
        if (EG) EG->OponentRaceTime1 = Oponent1;
        return;
    }
    Oponent1 = random.Range(range.min, range.max);
    Oponent2 = random.Range(range.min, range.max);
    Oponent3 = random.Range(range.min, range.max);
    if (EG) {
        EG->OponentRaceTime1 = Oponent1;
        EG->OponentRaceTime2 = Oponent2;
        EG->OponentRaceTime3 = Oponent3;
    }
}

void StartLine::StartOponent() {
    if (activated || !cup_) return;
    Launch(OponentICO1, OponentControlerr1, Oponent1);
    if (!boss_) {
        Launch(OponentICO2, OponentControlerr2, Oponent2);
        Launch(OponentICO3, OponentControlerr3, Oponent3);
    }
    activated = true;
}

void StartLine::OnTriggerEnter(eng::Collider& other) { PlayerEntered(other.gameObject()); }

void StartLine::PlayerEntered(eng::GameObject& other) {
    if (other.tag != "Player") return;
    if (NT) NT->StarTimer = true;
    StartOponent();
    eng::World& world = gameObject().world();
    if (CameraFollow* camera = RaceParts::Camera(world)) camera->StartMove = true;
    for (WheelReplay* wheels : world.FindObjectsOfType<WheelReplay>()) wheels->StartRecording();
}

} // namespace game

using game::StartLine;
CREST_COMPONENT(StartLine) {
    t.Field("OponentSprites", &StartLine::OponentSprites);
    t.Field("BossSprites", &StartLine::BossSprites);
    t.Field("NT", &StartLine::NT);
    t.Field("OponentICO1", &StartLine::OponentICO1);
    t.Field("OponentICO2", &StartLine::OponentICO2);
    t.Field("OponentICO3", &StartLine::OponentICO3);
    t.Field("OponentControlerr1", &StartLine::OponentControlerr1);
    t.Field("OponentControlerr2", &StartLine::OponentControlerr2);
    t.Field("OponentControlerr3", &StartLine::OponentControlerr3);
    t.Field("CM", &StartLine::CM);
    t.Field("EG", &StartLine::EG);
    t.Op("StartOponent", &StartLine::StartOponent);
}
