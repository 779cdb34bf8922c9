#include "progression/CupButton.h"

#include <algorithm>

#include "core/SaveKeys.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/i18n/LocalizedText.h"
#include "progression/CarDependIcons.h"
#include "progression/CupManager.h"
#include "progression/MapNavigation.h"
#include "progression/MissionsManager.h"
#include "progression/ShowroomCarId.h"
#include "progression/levelControl.h"

namespace game {
namespace {
void Show(eng::LocalizedText* label, std::string phrase) {
    if (!label) return;
    label->SetArguments({});
    label->SetPhrase(std::move(phrase));
}

eng::LocalizedText* Label(const eng::World& world, std::string_view name) {
    eng::GameObject* o = world.FindIncludingInactive(name);
    return o ? o->GetComponent<eng::LocalizedText>() : nullptr;
}
} // namespace

void CupButton::FindLinks() {
    eng::World& world = gameObject().world();
    if (!CM) CM = CupManager::Find();
    if (!MN) MN = world.FindObjectOfType<MapNavigation>(true);
    if (!NS) NS = world.FindIncludingInactive("_Scripts");
}

void CupButton::Start() { FindLinks(); }

void CupButton::SetCup() {
    FindLinks();
    eng::World& world = gameObject().world();
    // A cup needs a first race, and an ordinary cup three different rivals.
    const bool ready = !Levels.empty() && Levels.front() && CM &&
                       (BossCup ? BossNUM >= 0 && BossNUM < int(CM->BossNames.size()) : CM->OponentNamesBase.size() >= 3);
    if (!ready) {
        eng::Log::Warning("cup button " + gameObject().name + " cannot set up a cup: no race, no cup state or too few names");
        return;
    }
    CupManager& cup = *CM;
    core::SaveStore& prefs = core::Prefs();

    // 1-2.
    std::vector<CarDependIcons*> icons = world.FindObjectsOfType<CarDependIcons>(true);
    for (CarDependIcons* strip : icons) strip->turnOffIcons();
    NeedOtherCar = false;
    LeanText = Label(world, "Description");
    LeanTextArg = Label(world, "Description_Arg");
    Show(LeanText, "");
    Show(LeanTextArg, "");
    Show(LeanText, LeanTextDescription);

    // A fresh cup: full name pool, no races, no points.
    cup.OponentNames = cup.OponentNamesBase;
    cup.BossLevelTime.clear();
    cup.cupLevels.clear();
    cup.CupOn = true;
    cup.BossCup = false;
    cup.NextLevel = 1;
    for (int racer = 0; racer < 4; ++racer) cup.SetScore(racer, 0);
    cup.Reward = Reward;

    // The car requirement.
    if (!CarDepend) {
        MapNavigation::SetRaceButton(world, true);
    } else if (!CarDependList.empty()) {
        const int car = ShowroomCarId(world);
        if (std::find(CarDependList.begin(), CarDependList.end(), car) != CarDependList.end()) {
            MapNavigation::SetRaceButton(world, true);
        } else {
            NeedOtherCar = true;
            MapNavigation::SetRaceButton(world, false);
            Show(LeanText, "OtherCar");
            const bool two = CarDependList.size() >= 2;
            for (CarDependIcons* strip : icons) strip->UpdateIcons(CarDependList[0], two ? CarDependList[1] : 0, two);
        }
    }

    // The races.
    for (const levelControl* level : Levels) {
        if (!level) continue;
        cup.cupLevels.emplace_back(std::string(core::NameOf(level->Level)), level->TypeLevelNum,
                                   std::string(core::NameOf(level->Sky)),
                                   std::string(core::NameOf(level->WeatherParticles)),
                                   std::string(core::NameOf(level->TypeParticles)));
    }

    // Weather of the first race.
    const levelControl& first = *Levels.front();
    core::keys::SetRaceWeather(int(first.WeatherParticles), prefs);
    core::keys::SetRaceGround(core::NameOf(first.TypeParticles), prefs);
    if (first.Sky == core::SkyBoxSet::Sunn) core::keys::SetRaceSky(0, prefs);
    if (first.Sky == core::SkyBoxSet::Rain) core::keys::SetRaceSky(1, prefs);

    // Rivals.
    MissionsManager* carrier = MissionsManager::Find();
    if (BossCup) {
        if (carrier) carrier->BossNumber = BossNUM;
        cup.LevelToUnlock = LevelToUnlock;
        cup.CarGrToUnlock = CarGrToUnlock;
        cup.BossCup = true;
        cup.BossLevelTime = BossLevelTime;
        cup.OponentName1 = cup.BossNames[size_t(BossNUM)];
        cup.CarReward1 = CarReward1;
        cup.CarReward2 = CarReward2;
    } else {
        cup.LevelToUnlock = 0;
        cup.CarGrToUnlock = 0;
        eng::Random& random = eng::Random::Instance();
        std::string* names[] = {&cup.OponentName1, &cup.OponentName2, &cup.OponentName3};
        for (std::string* name : names) {
            const int pick = random.Range(0, int(cup.OponentNames.size()));
            *name = cup.OponentNames[size_t(pick)];
            cup.OponentNames.erase(cup.OponentNames.begin() + pick);
        }
    }

    // The first race on the map. The carrier's level is the first race's
    // level number; every race scene of the cup records under its own.
    if (MN) {
        MN->CloseBossPanel();
        MN->LevelName = std::string(core::NameOf(first.Level));
        MN->LevelID = first.TypeLevelNum;
        MN->Move = true;
    }
    if (carrier) {
        carrier->CurrentLevel = first.levelNum;
        carrier->MissionLevel = false;
        carrier->LastMission = false;
    }
}

} // namespace game

using game::CupButton;
CREST_COMPONENT(CupButton) {
    t.Field("LeanText", &CupButton::LeanText);
    t.Field("LeanTextArg", &CupButton::LeanTextArg);
    t.Field("LeanTextDescription", &CupButton::LeanTextDescription);
    t.Field("Description", &CupButton::Description);
    t.Field("BossNUM", &CupButton::BossNUM);
    t.Field("BossCup", &CupButton::BossCup);
    t.Field("LevelToUnlock", &CupButton::LevelToUnlock);
    t.Field("CarGrToUnlock", &CupButton::CarGrToUnlock);
    t.Field("CarDepend", &CupButton::CarDepend);
    t.Field("CarDependList", &CupButton::CarDependList);
    t.Field("BossLevelTime", &CupButton::BossLevelTime);
    t.Field("Levels", &CupButton::Levels);
    t.Field("CM", &CupButton::CM);
    t.Field("MN", &CupButton::MN);
    t.Field("NS", &CupButton::NS);
    t.Field("Reward", &CupButton::Reward);
    t.Field("NeedOtherCar", &CupButton::NeedOtherCar);
    t.Field("CarReward1", &CupButton::CarReward1);
    t.Field("CarReward2", &CupButton::CarReward2);
    t.Op("SetCup", &CupButton::SetCup);
}
