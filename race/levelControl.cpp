#include "race/levelControl.h"

#include "core/Keys.h"
#include "core/SaveStore.h"
#include "core/TextFormat.h"
#include "daily/DailyMissionsManager.h"
#include "platform/Random.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "progression/MissionsManager.h"
#include "race/PhraseLabel.h"
#include "race/RaceLinks.h"
#include "shell/LoadingScreen.h"

namespace game {
namespace {
const eng::Color kReady(155, 191, 40, 255);
const eng::Color kBlocked(175, 175, 175, 255);

eng::GameObject* Named(eng::World& world, eng::GameObject* linked, std::string_view name) {
    return linked ? linked : world.FindIncludingInactive(name);
}
} // namespace

std::string levelControl::SceneName(core::levelNames world, int sceneNumber) {
    return std::string(core::NameOf(world)) + std::to_string(sceneNumber);
}

int levelControl::GarageCarId() const {
    // The garage controller's showroom car; without one, the car chosen to race.
    return core::Prefs().GetInt("CurrentCar");
}

void levelControl::SetRaceButton(bool enabled) {
    eng::GameObject* button = gameObject().world().FindWithTag("StartRace");
    if (!button) return;
    if (auto* b = button->GetComponent<eng::Button>()) b->interactable = enabled;
    if (auto* image = button->GetComponent<eng::UIImage>()) image->color = enabled ? kReady : kBlocked;
}

void levelControl::PrepareLevel() {
    eng::World& world = gameObject().world();
    core::SaveStore& prefs = core::Prefs();
    const float record = prefs.GetFloat(core::Key("TimeRecordLevel", levelNum));

    // 1-2. The car restriction holds only until the level is first finished.
    CarDepend = record == 0.0f;
    if (!NS) {
        auto garages = RaceLinks::All(world, "NavigationS");
        if (!garages.empty()) NS = &garages.front()->gameObject();
    }
    DailyMissionsManager::Instance().level = std::string(core::NameOf(Level));

    // 3. Loading picture; the admitted-car icons start hidden.
    if (LoadingScreen* overlay = LoadingScreen::Find()) overlay->SetLoadingImage(Level);
    IconsShown.clear();
    for (eng::Component* icons : RaceLinks::All(world, "CarDependIcons", true)) RaceLinks::Call(icons, "turnOffIcons");

    // 4-5. Description labels: the best time or "no record".
    LeanText = Named(world, LeanText, "Description");
    LeanTextArg = Named(world, LeanTextArg, "Description_Arg");
    PhraseLabel::Show(LeanText, "");
    if (record != 0.0f)
        PhraseLabel::Show(LeanTextArg, "RecordTime", core::TimeText(record));
    else
        PhraseLabel::Show(LeanTextArg, "NoRecordTime");

    // 6. A map race is no cup race and no boss finale.
    for (eng::Component* cup : RaceLinks::All(world, "CupManager", true)) RaceLinks::Set(cup, "CupOn", false);
    MissionsManager* carrier = MissionsManager::Find();
    if (carrier) {
        carrier->LastMission = false;
        carrier->RevardMoney = Reward;
    }

    // 7-8. Weather and ground for the race scene; a random sky decides both.
    prefs.SetInt("WatherParticles", int(WeatherParticles));
    prefs.SetString("LevelType", core::NameOf(TypeParticles));
    switch (Sky) {
    case core::SkyBoxSet::Sunn: prefs.SetInt("Wather", 0); break;
    case core::SkyBoxSet::Rain: prefs.SetInt("Wather", 1); break;
    case core::SkyBoxSet::Random: {
        const int d = eng::Random::Instance().Range(0, 2);
        prefs.SetInt("Wather", d);
        prefs.SetInt("WatherParticles", d == 1 ? 1 : 0);
        prefs.SetString("LevelType", d == 1 ? "Gravi" : "Dirt");
        break;
    }
    }

    // 9. Map hand-over.
    for (eng::Component* map : RaceLinks::All(world, "MapNavigation", true)) {
        RaceLinks::Call(map, "CloseBossPanel");
        RaceLinks::Set(map, "LevelName", std::string(core::NameOf(Level)));
        RaceLinks::Set(map, "LevelID", TypeLevelNum);
        RaceLinks::Set(map, "Move", true);
    }
    if (carrier) {
        carrier->CurrentLevel = levelNum;
        carrier->NextLevelToOpen = NextLevel;
    }

    // 10-11.
    SetRaceButton(true);
    if (eng::GameObject* tagged = world.FindWithTag("Missions"))
        if (auto* m = tagged->GetComponent<MissionsManager>()) m->MissionLevel = false;

    // 12. Another car needed: grey button, "OtherCar", icons of the first one or two admitted cars.
    NeedOtherCar = false;
    if (!CarDepend || CarDependList.empty()) return;
    const int car = GarageCarId();
    for (int admitted : CarDependList)
        if (admitted == car) {
            SetRaceButton(true);
            return;
        }
    NeedOtherCar = true;
    SetRaceButton(false);
    PhraseLabel::Show(LeanText, "OtherCar");
    PhraseLabel::Show(LeanTextArg, " ");
    const bool two = CarDependList.size() >= 2;
    ShowCarIcons(CarDependList[0], two ? CarDependList[1] : CarDependList[0], two);
}

void levelControl::ShowCarIcons(int icon0, int icon1, bool twocars) {
    IconsShown = {icon0, icon1, twocars ? 1 : 0};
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
    t.Field("NeedOtherCar", &levelControl::NeedOtherCar);
    t.Op("PrepareLevel", &levelControl::PrepareLevel);
}
