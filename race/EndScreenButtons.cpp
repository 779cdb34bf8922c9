#include "race/EndScreenButtons.h"

#include "core/SaveStore.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "race/EndOfGame.h"
#include "race/SceneExit.h"

namespace game {

void EndScreenButtons::MainMenu() {
    core::Prefs().Flush();
    SceneExit::ToGarage(gameObject().world());
}

void EndScreenButtons::MainMenuCup() {
    // Races left in the cup: ask before leaving it.
    EndOfGame* finish = gameObject().world().FindObjectOfType<EndOfGame>(true);
    if (finish && finish->IsCupRace() && finish->CupRacesLeft()) {
        if (finish->ExitCupConfirme) finish->ExitCupConfirme->SetActive(true);
        return;
    }
    MainMenu();
}

void EndScreenButtons::Replay() {
    core::Prefs().Flush();
    SceneExit::Reload(gameObject().world());
}

void EndScreenButtons::NextCupLevel() {
    EndOfGame* finish = gameObject().world().FindObjectOfType<EndOfGame>(true);
    if (!finish || !finish->IsCupRace()) return;
    // The next race of the cup comes from the cup state.
}

} // namespace game

using game::EndScreenButtons;
CREST_COMPONENT(EndScreenButtons) {
    t.Field("NextCupLevelNum", &EndScreenButtons::NextCupLevelNum);
    t.Field("CM", &EndScreenButtons::CM);
    t.Op("MainMenu", &EndScreenButtons::MainMenu);
    t.Op("MainMenuCup", &EndScreenButtons::MainMenuCup);
    t.Op("Replay", &EndScreenButtons::Replay);
    t.Op("NextCupLevel", &EndScreenButtons::NextCupLevel);
}
