#include "race/Pause.h"

#include <string>

#include "core/SaveKeys.h"

#include "platform/Reflect.h"
#include "platform/Links.h"
#include "platform/World.h"
#include "race/EndOfGame.h"
#include "race/RaceLinks.h"
#include "platform/audio/SoundSource.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"
#include "progression/SceneExit.h"
#include "progression/EndLevelLoong.h"
#include "shell/MusicPlay.h"
#include "world/RainControl.h"

namespace game {
namespace {
void Show(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
} // namespace

void Pause::Start() {
    eng::World& world = gameObject().world();
    if (!ELL) ELL = world.FindObjectOfType<EndLevelLoong>(true);
    LoongLevel = ELL != nullptr;
    if (!Music) Music = world.FindIncludingInactive(LoongLevel ? "EndOfGameLoong" : "EndOfGame");
    if (!GameUI) GameUI = world.FindIncludingInactive(LoongLevel ? "InputEasyLoong" : "InputEasy");
    Show(PauseMenu, false);

    const EndOfGame* finish = world.FindObjectOfType<EndOfGame>(true);
    if ((finish && finish->IsCupRace()) || inCup) {
        inCup = true;
        Show(ReplayButton, false);
        Show(ReplayButtonMain, false);
    } else {
        Show(ReplayButton, true);
        Show(ReplayButtonMain, true);
    }
    if (LoongLevel) Show(ReplayButtonMain, false);
}

// The pause button is shown exactly while a race can be paused (not over an
// end screen, not already paused).
bool Pause::CanPause() const { return !PauseOn && PauseButton && PauseButton->activeInHierarchy(); }

void Pause::Update() {
    // The arrow keys drive while the race runs; in the pause menu and on the
    // end screens they move the menu focus.
    if (CanPause()) gameObject().world().System<eng::UISystem>().HoldKeyNavigation();
    const eng::Input& input = gameObject().world().System<eng::Input>();
    if (input.focusLost() && CanPause()) Paused();
    // A controller's Start pauses like Escape; its B backs out of the menu.
    const bool escape = input.GetKeyDown(SDL_SCANCODE_ESCAPE) || input.GetPadButtonDown(SDL_CONTROLLER_BUTTON_START) ||
                        (PauseOn && input.GetPadButtonDown(SDL_CONTROLLER_BUTTON_B));
    if (!escape) return;
    if (CanPause()) {
        Paused();
    } else if (PauseOn) {
        if (ConfurmeExit && ConfurmeExit->activeInHierarchy()) ExitCanseled();
        else if (ConfurmeReplay && ConfurmeReplay->activeInHierarchy()) ReplayCanseled();
        else UnPaused();
    }
}

eng::SoundSource* Pause::MusicSource() const {
    if (auto* source = Music ? Music->GetComponent<eng::SoundSource>() : nullptr) return source;
    // The race music plays from its own player (under the camera), not from the finish.
    const MusicPlay* music = gameObject().world().FindObjectOfType<MusicPlay>();
    return music ? music->source : nullptr;
}

void Pause::SoundsOn(bool on) {
    eng::World& world = gameObject().world();
    if (eng::SoundSource* music = MusicSource()) {
        if (!on) music->Pause();
        else if (!core::keys::MusicOff()) music->Play();
    }
    RaceLinks::EnableSounds(world.FindWithTag("Player"), on);
    for (RainControl* rain : world.FindObjectsOfType<RainControl>()) on ? rain->PlayParticlesSFX() : rain->PauseParticlesSFX();
}

void Pause::Paused() {
    Show(GameUI, false);
    Show(PauseMenu, true);
    Show(PauseButton, false);
    SoundsOn(false);
    gameObject().world().time().timeScale = 0.0f;
    PauseOn = true;
}

void Pause::Resume() {
    gameObject().world().time().timeScale = 1.0f;
    SoundsOn(true);
    Show(PauseMenu, false);
    Show(PauseButton, true);
    Show(GameUI, true);
    PauseOn = false;
}

void Pause::UnPaused() { Resume(); }

void Pause::EndLongLevel() {
    if (ELL) ELL->EndLevel();
}

void Pause::Replay() {
    if (LoongLevel) {
        Show(ConfurmeReplay, true);
        return;
    }
    SceneExit::Reload(gameObject().world());
    PauseOn = false;
}

void Pause::MainMenu() { Show(ConfurmeExit, true); }

void Pause::ExitConfurmed() {
    if (LoongLevel) {
        Resume();
        Show(ConfurmeExit, false);
        EndLongLevel();
        return;
    }
    SceneExit::ToGarage(gameObject().world());
    PauseOn = false;
}

void Pause::ExitCanseled() { Show(ConfurmeExit, false); }

void Pause::ReplayConfurmed() {
    Resume();
    Show(ConfurmeReplay, false);
    EndLongLevel();
}

void Pause::ReplayCanseled() { Show(ConfurmeReplay, false); }

void Pause::GameOverScreen() {
    Show(GameUI, false);
    Show(PauseButton, false);
    Show(GameOver, true);
}

void Pause::TimeOverScreen() {
    Show(GameUI, false);
    Show(PauseButton, false);
    Show(TimeOver, true);
}

} // namespace game

using game::Pause;
CREST_COMPONENT(Pause) {
    t.Field("GameUI", &Pause::GameUI);
    t.Field("PauseMenu", &Pause::PauseMenu);
    t.Field("PauseButton", &Pause::PauseButton);
    t.Field("ReplayButton", &Pause::ReplayButton);
    t.Field("ReplayButtonMain", &Pause::ReplayButtonMain);
    t.Field("GameOver", &Pause::GameOver);
    t.Field("TimeOver", &Pause::TimeOver);
    t.Field("ConfurmeExit", &Pause::ConfurmeExit);
    t.Field("ConfurmeReplay", &Pause::ConfurmeReplay);
    t.Field("Music", &Pause::Music);
    t.Field("inCup", &Pause::inCup);
    t.Field("ELL", &Pause::ELL);
    t.Op("Paused", &Pause::Paused);
    t.Op("UnPaused", &Pause::UnPaused);
    t.Op("Replay", &Pause::Replay);
    t.Op("MainMenu", &Pause::MainMenu);
    t.Op("ExitConfurmed", &Pause::ExitConfurmed);
    t.Op("ExitCanseled", &Pause::ExitCanseled);
    t.Op("ReplayConfurmed", &Pause::ReplayConfurmed);
    t.Op("ReplayCanseled", &Pause::ReplayCanseled);
    t.Op("GameOverScreen", &Pause::GameOverScreen);
    t.Op("TimeOverScreen", &Pause::TimeOverScreen);
}
