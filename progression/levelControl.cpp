#include "progression/levelControl.h"

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "core/TextFormat.h"
#include "daily/DailyMissionsManager.h"
#include "platform/Links.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/i18n/LocalizedText.h"
#include "progression/CarDependIcons.h"
#include "progression/CupManager.h"
#include "progression/MapNavigation.h"
#include "progression/MissionsManager.h"
#include "progression/RaceSky.h"
#include "shell/Fade.h"
#include "shell/LoadingScreen.h"
#include "vehicle/m2DCarControll.h"

namespace game {
namespace {
eng::LocalizedText* Label(eng::World& world, eng::LocalizedText* linked, std::string_view name) {
    if (linked) return linked;
    eng::GameObject* o = world.FindIncludingInactive(name);
    return o ? o->GetComponent<eng::LocalizedText>() : nullptr;
}

void Show(eng::LocalizedText* label, std::string phrase, std::vector<std::string> arguments = {}) {
    if (!label) return;
    label->SetArguments(std::move(arguments));
    label->SetPhrase(std::move(phrase));
}
} // namespace

std::string levelControl::SceneName(core::levelNames world, int sceneNumber) {
    return std::string(core::NameOf(world)) + std::to_string(sceneNumber);
}

int levelControl::GarageCarId() const {
    // The showroom car (the race model on show, tagged "CarMenu"); without a
    // garage, the car chosen to race. The map reads the car itself because the
    // garage stands above the map in the folder arrows.
    if (eng::GameObject* shown = gameObject().world().FindWithTag("CarMenu"))
        if (const auto* car = shown->GetComponentInChildren<m2DCarControll>(true)) return car->CarID;
    return core::keys::CurrentCar();
}

void levelControl::Start() { ShowMedal(); }

void levelControl::ShowMedal() {
    if (!MedalIcon) return;
    // Stored 1 bronze ... 4 platina; 0 (never finished) or a damaged value shows none.
    const int stored = core::keys::RecordMedal(levelNum);
    const bool won = stored >= 1 && stored <= 4;
    // The pictures are painted under "art/medals/" by the race's medal art.
    if (won) SetPicture(MedalIcon, "art/medals/" + std::string(core::NameOf(core::NededMedal(stored - 1))));
    MedalIcon->SetActive(won);
}

void levelControl::PrepareLevel() {
    eng::World& world = gameObject().world();
    core::SaveStore& prefs = core::Prefs();
    const float record = core::keys::RecordTime(levelNum, prefs);

    // The car restriction holds only until the level is first finished.
    CarDepend = record == 0.0f;
    DailyMissionsManager& daily = DailyMissionsManager::Instance();
    daily.level = std::string(core::NameOf(Level));
    daily.levelNum = levelNum;

    // Loading picture; the admitted-car icons start hidden.
    if (LoadingScreen* overlay = LoadingScreen::Find()) overlay->SetLoadingImage(Level);
    std::vector<CarDependIcons*> icons = world.FindObjectsOfType<CarDependIcons>(true);
    for (CarDependIcons* strip : icons) strip->turnOffIcons();

    // Description labels: the best time or "no record".
    LeanText = Label(world, LeanText, "Description");
    LeanTextArg = Label(world, LeanTextArg, "Description_Arg");
    Show(LeanText, "");
    if (record != 0.0f)
        Show(LeanTextArg, "RecordTime", {core::TimeText(record)});
    else
        Show(LeanTextArg, "NoRecordTime");

    // A map race is no cup race and no boss finale.
    if (CupManager* cup = CupManager::Find()) cup->CupOn = false;
    MissionsManager* carrier = MissionsManager::Find();
    if (carrier) {
        carrier->LastMission = false;
        carrier->RevardMoney = Reward;
    }

    // Weather and ground for the race scene; a random sky decides both.
    WriteRaceSky(Sky, WeatherParticles, TypeParticles, prefs);

    // Map hand-over.
    for (MapNavigation* map : world.FindObjectsOfType<MapNavigation>(true)) {
        map->CloseBossPanel();
        map->LevelName = std::string(core::NameOf(Level));
        map->LevelID = TypeLevelNum;
        map->Move = true;
    }
    if (carrier) {
        carrier->CurrentLevel = levelNum;
        carrier->NextLevelToOpen = NextLevel;
    }

    // 10-11.
    MapNavigation::SetRaceButton(world, true);
    if (eng::GameObject* tagged = world.FindWithTag("Missions"))
        if (auto* m = tagged->GetComponent<MissionsManager>()) m->MissionLevel = false;

    // Another car needed: grey button, "OtherCar", icons of the first one or two admitted cars.
    NeedOtherCar = false;
    if (!CarDepend || CarDependList.empty()) return;
    const int car = GarageCarId();
    for (int admitted : CarDependList)
        if (admitted == car) {
            MapNavigation::SetRaceButton(world, true);
            return;
        }
    NeedOtherCar = true;
    MapNavigation::SetRaceButton(world, false);
    Show(LeanText, "OtherCar");
    Show(LeanTextArg, " ");
    const bool two = CarDependList.size() >= 2;
    for (CarDependIcons* strip : icons) strip->UpdateIcons(CarDependList[0], two ? CarDependList[1] : 0, two);
}

} // namespace game

using game::levelControl;
CREST_COMPONENT(levelControl) {
    t.Field("LeanText", &levelControl::LeanText);
    t.Field("LeanTextArg", &levelControl::LeanTextArg);
    t.Field("LeanTextDescription", &levelControl::LeanTextDescription);
    t.Field("Level", &levelControl::Level);
    t.Field("TypeLevelNum", &levelControl::TypeLevelNum);
    t.Field("levelNum", &levelControl::levelNum);
    t.Field("NextLevel", &levelControl::NextLevel);
    t.Field("Sky", &levelControl::Sky);
    t.Field("WeatherParticles", &levelControl::WeatherParticles);
    t.Field("TypeParticles", &levelControl::TypeParticles);
    t.Field("Reward", &levelControl::Reward);
    t.Field("CarDepend", &levelControl::CarDepend);
    t.Field("CarDependList", &levelControl::CarDependList);
    t.Field("NS", &levelControl::NS);
    t.Field("MedalIcon", &levelControl::MedalIcon);
    t.Field("NeedOtherCar", &levelControl::NeedOtherCar);
    t.Op("PrepareLevel", &levelControl::PrepareLevel);
}
