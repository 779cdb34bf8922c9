#include "progression/MissionsList.h"

#include <algorithm>
#include <cstdio>

#include "core/SaveKeys.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "progression/MapNavigation.h"
#include "progression/MissionsManager.h"
#include "progression/ShowroomCarId.h"

namespace game {
namespace {
void Show(eng::LocalizedText* label, std::string phrase, std::vector<std::string> arguments = {}) {
    if (!label) return;
    label->SetArguments(std::move(arguments));
    label->SetPhrase(std::move(phrase));
}

// A time limit as the goal states it: whole seconds plainly, others with one decimal.
std::string Seconds(float t) {
    char buf[32];
    if (t == float(int(t)))
        std::snprintf(buf, sizeof buf, "%d", int(t));
    else
        std::snprintf(buf, sizeof buf, "%.1f", double(t));
    return buf;
}

eng::LocalizedText* Label(const eng::World& world, std::string_view name) {
    eng::GameObject* o = world.FindIncludingInactive(name);
    return o ? o->GetComponent<eng::LocalizedText>() : nullptr;
}
} // namespace

void MissionsList::FindLinks() {
    eng::World& world = gameObject().world();
    if (eng::GameObject* scripts = world.FindIncludingInactive("_Scripts")) {
        if (!MN) MN = scripts->GetComponent<MapNavigation>();
        if (!NS) NS = scripts;
    }
    if (!MM)
        if (eng::GameObject* carrier = world.FindWithTag("Missions")) MM = carrier->GetComponent<MissionsManager>();
    if (!MM) MM = MissionsManager::Find();
    if (!LeanTextDescription) LeanTextDescription = Label(world, "Description");
    if (!LeanTextDescriptionArgs) LeanTextDescriptionArgs = Label(world, "Description_Arg");
}

void MissionsList::Start() {
    if (core::keys::MissionCompleted(BossNumber, MissionNum)) {
        Complited = true;
        if (auto* button = gameObject().GetComponent<eng::Button>()) {
            button->interactable = false;
            button->normalColor = kDone;
            button->disabledColor = kDone;
        }
    } else if (!core::keys::LevelOpen(LevelGlobalNum)) {
        // Its level is still closed: it can be read, not raced, and looks it.
        if (auto* button = gameObject().GetComponent<eng::Button>()) button->normalColor = kClosedLevel;
    }
    FindLinks();
    if (!LeanText) LeanText = gameObject().GetComponentInChildren<eng::LocalizedText>(true);
    Show(LeanText, LeanTextDescriptionText);
}

void MissionsList::SetLevelMissionPoint() {
    switch (LevelMissType) {
    case core::LevelMissionType::WinWood:
    case core::LevelMissionType::WinBronze:
    case core::LevelMissionType::WinSilver:
    case core::LevelMissionType::WinGold:
        Show(LeanTextDescription, std::string(core::NameOf(LevelMissType)));
        Show(LeanTextDescriptionArgs, "");
        break;
    case core::LevelMissionType::WinLessThan:
        Show(LeanTextDescription, "");
        Show(LeanTextDescriptionArgs, "WinLessThan", {Seconds(nTime)});
        break;
    case core::LevelMissionType::BrakeObjects:
        Show(LeanTextDescription, "");
        Show(LeanTextDescriptionArgs, "BrakeObjects", {std::to_string(nObj)});
        break;
    }
}

void MissionsList::MissionSet() {
    FindLinks();
    eng::World& world = gameObject().world();
    core::SaveStore& prefs = core::Prefs();

    // The race's sky and weather (a random sky keeps what the level drew).
    if (Sky != core::SkyBoxSet::Random) core::keys::SetRaceSky(Sky == core::SkyBoxSet::Rain ? 1 : 0, prefs);
    core::keys::SetRaceWeather(int(WeatherType), prefs);

    // 3-4.
    SetLevelMissionPoint();
    core::keys::SetRaceGround(core::NameOf(LevelTypeParticles), prefs);
    if (MM) MM->MissionType = LevelMissType;

    // A level that is not open yet shows the goal and no more. The level
    // selection bound before this one may have enabled the race button: a
    // closed level must not race, so it is greyed again here.
    if (!core::keys::LevelOpen(LevelGlobalNum, prefs)) {
        MapNavigation::SetRaceButton(world, false);
        return;
    }

    // 6-7.
    MapNavigation::SetRaceButton(world, true);
    if (!CarDepend || std::find(nCar.begin(), nCar.end(), ShowroomCarId(world)) != nCar.end()) {
        SetMissions();
        return;
    }
    MapNavigation::SetRaceButton(world, false);
    SetMap();
    Show(LeanTextDescriptionArgs, "");
    Show(LeanTextDescription, "OtherCar");
    if (MM) MM->MissionLevel = false;
}

void MissionsList::SetMissions() {
    if (MM) {
        MM->BossNumber = BossNumber;
        MM->MissionLevel = true;
        MM->MissNum = MissionNum;
        MM->nTime = nTime;
        MM->RevardMoney = RevardMoney;
        MM->nObjects = nObj;
    }
    SetMap();
}

void MissionsList::SetMap() {
    if (!MN) return;
    MN->LevelName = std::string(core::NameOf(LevelName));
    MN->LevelID = Level;
    MN->Move = true;
}

} // namespace game

using game::MissionsList;
CREST_COMPONENT(MissionsList) {
    t.Field("LeanText", &MissionsList::LeanText);
    t.Field("LeanTextDescription", &MissionsList::LeanTextDescription);
    t.Field("LeanTextDescriptionArgs", &MissionsList::LeanTextDescriptionArgs);
    t.Field("LeanTextDescriptionText", &MissionsList::LeanTextDescriptionText);
    t.Field("LevelNameNum", &MissionsList::LevelNameNum);
    t.Field("LevelGlobalNum", &MissionsList::LevelGlobalNum);
    t.Field("BossNumber", &MissionsList::BossNumber);
    t.Field("MissionNum", &MissionsList::MissionNum);
    t.Field("Complited", &MissionsList::Complited);
    t.Field("CarDepend", &MissionsList::CarDepend);
    t.Field("nCar", &MissionsList::nCar);
    t.Field("LevelName", &MissionsList::LevelName);
    t.Field("Sky", &MissionsList::Sky);
    t.Field("LevelTypeParticles", &MissionsList::LevelTypeParticles);
    t.Field("WeatherType", &MissionsList::WeatherType);
    t.Field("Level", &MissionsList::Level);
    t.Field("nTime", &MissionsList::nTime);
    t.Field("nObj", &MissionsList::nObj);
    t.Field("RevardType", &MissionsList::RevardType);
    t.Field("RevardMoney", &MissionsList::RevardMoney);
    t.Field("NedMedal", &MissionsList::NedMedal);
    t.Field("LevelMissType", &MissionsList::LevelMissType);
    t.Field("MN", &MissionsList::MN);
    t.Field("NS", &MissionsList::NS);
    t.Field("MM", &MissionsList::MM);
    t.Op("MissionSet", &MissionsList::MissionSet);
    t.Op("SetLevelMissionPoint", &MissionsList::SetLevelMissionPoint);
    t.Op("SetMissions", &MissionsList::SetMissions);
    t.Op("SetMap", &MissionsList::SetMap);
}
