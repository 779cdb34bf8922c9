#include "progression/LongLevelButton.h"

#include "core/SaveKeys.h"
#include "core/TextFormat.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/i18n/LocalizedText.h"
#include "progression/CarDependIcons.h"
#include "progression/MapNavigation.h"
#include "progression/MissionsManager.h"
#include "progression/RaceSky.h"
#include "shell/LoadingScreen.h"

namespace game {
namespace {
eng::LocalizedText* Label(eng::World& world, std::string_view name) {
    eng::GameObject* o = world.FindIncludingInactive(name);
    return o ? o->GetComponent<eng::LocalizedText>() : nullptr;
}

void Show(eng::LocalizedText* label, std::string phrase, std::vector<std::string> arguments = {}) {
    if (!label) return;
    label->SetArguments(std::move(arguments));
    label->SetPhrase(std::move(phrase));
}
} // namespace

void LongLevelButton::PrepareLoongLevel() {
    eng::World& world = gameObject().world();
    core::SaveStore& prefs = core::Prefs();
    if (!NS) NS = world.FindIncludingInactive("_Scripts");
    if (LoadingScreen* overlay = LoadingScreen::Find()) overlay->SetLoadingImage(Level);

    // The record is a whole number of metres; a missing record shows 0.
    Show(Label(world, "Description"), "");
    LeanTextArg = Label(world, "Description_Arg");
    Show(LeanTextArg, "RecordDistance", {std::to_string(core::RoundHalfEven(core::keys::LongLevelRecord(levelNum, prefs)))});

    WriteRaceSky(Sky, WeatherParticles, TypeParticles, prefs);

    for (CarDependIcons* strip : world.FindObjectsOfType<CarDependIcons>(true)) strip->turnOffIcons();
    for (MapNavigation* map : world.FindObjectsOfType<MapNavigation>(true)) {
        map->LevelName = std::string(core::NameOf(Level));
        map->LevelID = TypeLevelNum;
        map->Move = true;
    }
    if (MissionsManager* carrier = MissionsManager::Find()) carrier->CurrentLevel = levelNum;
    MapNavigation::SetRaceButton(world, true);
}

} // namespace game

using game::LongLevelButton;
CREST_COMPONENT(LongLevelButton) {
    t.Field("LeanTextArg", &LongLevelButton::LeanTextArg);
    t.Field("Level", &LongLevelButton::Level);
    t.Field("TypeLevelNum", &LongLevelButton::TypeLevelNum);
    t.Field("levelNum", &LongLevelButton::levelNum);
    t.Field("Sky", &LongLevelButton::Sky);
    t.Field("WeatherParticles", &LongLevelButton::WeatherParticles);
    t.Field("TypeParticles", &LongLevelButton::TypeParticles);
    t.Field("NS", &LongLevelButton::NS);
    t.Op("PrepareLoongLevel", &LongLevelButton::PrepareLoongLevel);
}
