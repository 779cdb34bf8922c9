/*
 * Takes the player off a result screen: to the garage, into the same race again, or on to the
 * cup's next race. Leaving through the cup exit first asks EndOfGame whether races remain, and
 * goes straight to the garage if none do. Moving on stores the coming race's conditions and
 * advances the position kept in CupManager before the scene load is requested.
 */
#include "race/EndScreenButtons.h"

#include "core/SaveStore.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "core/SaveKeys.h"
#include "progression/CupManager.h"
#include "race/EndOfGame.h"
#include "shell/LoadingScreen.h"
#include "progression/SceneExit.h"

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
    eng::World& world = gameObject().world();
    if (!CM) CM = CupManager::Find();
    if (!CM || !CM->CupOn) return;
    // NextLevel is the index of the race about to load. In a cup of 4 races, 3 is the last that
    // loads and 4 stops at the range check.
    const int i = CM->NextLevel;
    if (i < 0 || i >= CM->RaceCount()) return;  // the last race has no next one
    const CupLevel& race = CM->cupLevels[size_t(i)];
    NextCupLevelNum = i;

    // The coming race's weather, ground and sky; a random sky keeps the last one.
    core::SaveStore& prefs = core::Prefs();
    // A weather name that does not parse leaves the stored weather unchanged.
    if (auto weather = core::ParseEnum<core::Weather>(race.LevelParticlesGet()))
        core::keys::SetRaceWeather(int(*weather), prefs);
    core::keys::SetRaceGround(race.CarParticlesGet(), prefs);
    if (race.LevelSkyGet() == "Sunn") core::keys::SetRaceSky(0, prefs);
    if (race.LevelSkyGet() == "Rain") core::keys::SetRaceSky(1, prefs);

    NextCupLevelNum = i + 1;
    // Moved on before loading, so the next press picks the race after: loading index 1 leaves 2
    // here.
    CM->NextLevel = i + 1;
    prefs.Flush();
    if (LoadingScreen* overlay = LoadingScreen::Find()) {
        overlay->Replay = false;
        overlay->ShowLoading(race.SceneName());
    } else {
        world.LoadScene(race.SceneName());
    }
    world.time().timeScale = 1.0f;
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
