#include "progression/PersonalBestsPanel.h"

#include <filesystem>
#include <system_error>

#include "core/PersonalBests.h"
#include "core/SaveKeys.h"
#include "core/TextFormat.h"
#include "platform/GameObject.h"
#include "platform/Paths.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "progression/CupManager.h"
#include "progression/MapNavigation.h"
#include "progression/MissionsManager.h"

namespace game {

std::string PersonalBestsPanel::Lines(int level) {
    eng::Localization& words = eng::Localization::Instance();
    std::string text;
    int place = 0;
    for (const core::BestFinish& f : core::PersonalBests::Read(level)) {
        if (!text.empty()) text += '\n';
        text += std::to_string(++place) + ".  " + core::TimeText(f.seconds) + "   " +
                words.Get("CarName" + std::to_string(f.car)) + "   " + f.date;
    }
    return text;
}

void PersonalBestsPanel::Start() {
    if (!Label) Label = gameObject().GetComponent<eng::Text>();
    if (!RaceButton)
        if (eng::GameObject* race = gameObject().world().FindWithTag("StartRace"))
            RaceButton = race->GetComponent<eng::Selectable>();
    // A watch asked for but never started (the race did not load) is forgotten.
    if (MissionsManager* carrier = MissionsManager::Find()) carrier->WatchRecord = false;
    ShowLevel(-1);
}

void PersonalBestsPanel::Watch() {
    if (MissionsManager* carrier = MissionsManager::Find()) carrier->WatchRecord = true;
}

void PersonalBestsPanel::Update() {
    // A level counts as chosen while the race button is live; the carrier says which.
    // A long level shares its number with a race of the map, but has a distance
    // record instead of finishes and no record run to watch; a cup names its
    // first race there, and its panel holds the cup's description instead.
    const MissionsManager* carrier = MissionsManager::Find();
    const MapNavigation* map = gameObject().world().FindObjectOfType<MapNavigation>(true);
    const bool longLevel = map && map->LevelID == MapNavigation::kLongLevelId;
    const CupManager* cup = CupManager::Find();
    const bool cupChosen = cup && cup->CupOn;
    const int level =
        carrier && RaceButton && RaceButton->interactable && !longLevel && !cupChosen ? carrier->CurrentLevel : -1;
    if (level != shown_) ShowLevel(level);
}

void PersonalBestsPanel::ShowLevel(int level) {
    shown_ = level;
    const std::string lines = level >= 0 ? Lines(level) : std::string();
    if (Label) Label->text = lines;
    // A record run to watch exists once ghosts recorded one: its body replay
    // "<level>save.dat" is in the profile (the race checks the whole set).
    std::error_code ec;
    const bool stored = level >= 0 && core::keys::RecordTime(level) > 0.0f &&
                        std::filesystem::exists(eng::Paths::PersistentData() / (std::to_string(level) + "save.dat"), ec);
    if (WatchButton) WatchButton->SetActive(stored);
}

} // namespace game

using game::PersonalBestsPanel;
CREST_COMPONENT(PersonalBestsPanel) {
    t.Field("Label", &PersonalBestsPanel::Label);
    t.Field("WatchButton", &PersonalBestsPanel::WatchButton);
    t.Field("RaceButton", &PersonalBestsPanel::RaceButton);
    t.Op("Watch", &PersonalBestsPanel::Watch);
}
