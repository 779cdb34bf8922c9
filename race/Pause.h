#pragma once
#include "platform/Component.h"

namespace eng {
class SoundSource;
}

namespace game {

class EndLevelLoong;

// The pause menu of a race and the game-over and time-over panels: pausing
// stops scaled time (clock, fuel, car, timed sequences), pauses the music and
// silences the car and the rain; the menu resumes, retries or leaves through the loading overlay.
class Pause : public eng::Component {
public:
    bool PauseOn = false;
    eng::GameObject* GameUI = nullptr;
    eng::GameObject* PauseMenu = nullptr;
    eng::GameObject* PauseButton = nullptr;
    eng::GameObject* ReplayButton = nullptr;      // retry in the pause menu
    eng::GameObject* ReplayButtonMain = nullptr;  // retry on the game-over panels
    eng::GameObject* GameOver = nullptr;
    eng::GameObject* TimeOver = nullptr;
    eng::GameObject* ConfurmeExit = nullptr;
    eng::GameObject* ConfurmeReplay = nullptr;
    eng::GameObject* Music = nullptr;
    bool inCup = false;
    EndLevelLoong* ELL = nullptr;  // the long-level finish
    bool LoongLevel = false;

    void Start() override;
    // Escape pauses a running race, and in the paused menu closes a
    // confirmation or resumes; losing the window focus pauses.
    void Update() override;

    void Paused();
    void UnPaused();
    void Replay();
    void MainMenu();
    void ExitConfurmed();
    void ExitCanseled();
    void ReplayConfurmed();
    void ReplayCanseled();
    void GameOverScreen();
    void TimeOverScreen();

private:
    bool CanPause() const;
    void SoundsOn(bool on);
    eng::SoundSource* MusicSource() const;
    void Resume();
    void EndLongLevel();
};

} // namespace game
