#pragma once
// What a race scene must hold for the race-flow components (names are looked
// up when a link is not set in the scene data; hidden objects are found too):
//
//   "SpawnPoint" (or "SpawnPoint_wcu")  position marker where StartLevel puts the car
//   an object with StartLevel            car models in `Cars`, indexed by car id
//   an object with StartLightCountDown   the three lamps in `StartLight`
//   an object with StartLine             trigger volume before the first climb; the cup
//                                        markers "OponentICO1".."OponentICO3" if any
//   "InputEasy"                          the control panel (template race/InputEasy):
//                                        NiceTimer, the pedal receiver, the fuel gauge
//   "EndOfGame"                          the finish trigger with EndOfGame (and the
//                                        scene music); the result screen objects below
//   objects with Checkpoint              fuel stations (trigger volumes), any number
//   objects with DeadTrigger             deadly zones (trigger volumes), any number
//   an object with Pause                 the pause menu and game-over / time-over panels
//                                        (template race/RaceScreens); EndScreenButtons
//   "Camera"                             the race camera
//   The car model (tag "Player") carries DeadTriggerCar on its cabin volume.
//
// Objects of the result screens, by name: "EndScreen", "CupScreen",
// "CurrentTime00", "BestTime00", "NewRecord", "Reward00", "MissionComplite",
// "Repeat", "MainMenu", "MainMenuCup", "NextCupLevel", "CupStuff",
// "ExitCupConfirme", "CupPrizeText", "CupReward00", "NumPosition",
// "TouchControlPanel" and "Pause" (the pause button).
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/Component.h"
#include "platform/Reflect.h"
#include "vehicle/RaceFinishFlags.h"

namespace eng {
class Text;
}

namespace game {

class CameraFollow;
class MissionsManager;
class NiceTimer;
class TouchButton;

// The finish line of a race and the race-wide flags that the car, the clock and
// the crash detector watch. Crossing it grades the run, stores the record,
// checks the level mission, pays the reward and opens the next level.
class EndOfGame : public eng::Component, public RaceFinishFlags {
public:
    NiceTimer* NT = nullptr;
    TouchButton* TB = nullptr;
    MissionsManager* MM = nullptr;
    CameraFollow* CF = nullptr;
    eng::GameObject* CM = nullptr;  // the cup state's object
    eng::GameObject* CupScreen = nullptr;
    eng::GameObject* EndScreen = nullptr;
    eng::Text* CurrentTime = nullptr;
    eng::Text* RecordTime = nullptr;
    eng::GameObject* NewRecordText = nullptr;
    eng::GameObject* Reward00 = nullptr;
    eng::GameObject* MissionComplite = nullptr;
    eng::GameObject* ReplayButton = nullptr;
    eng::GameObject* MainMenuButton = nullptr;
    eng::GameObject* MainMenuButtonCup = nullptr;
    eng::GameObject* NextLevelButtonCup = nullptr;
    eng::GameObject* CupStuff = nullptr;
    eng::GameObject* ExitCupConfirme = nullptr;
    std::vector<eng::GameObject*> TouchControl = std::vector<eng::GameObject*>(2, nullptr);

    bool StopEverithing = false;
    int levelNum = 0;
    int NextOpenLevel = 0;
    bool NextLevel = false;
    float Win = 0.0f;
    float WinCof = 0.0f;
    float WinE = 0.0f;  // the paid reward, until a double reward takes it
    int MissionPrize = 0;
    float Bronze = 0.0f;
    float Silver = 0.0f;
    float Gold = 0.0f;
    float Platina = 0.0f;
    int ObjectDestroed = 0;
    bool NewRecord = false;
    bool MissionComplited = false;
    bool Rewareded = false;
    float Colect = 0.0f;
    int Medal = 0;
    bool PlayerNotFinished = false;

    // Cup finish.
    int PlayerPlace = 0;
    int CupReward = 0;
    bool o1 = false, o2 = false, o3 = false, pl = false;
    eng::GameObject* CupPrizeText = nullptr;
    eng::GameObject* CupReward00 = nullptr;
    eng::GameObject* CupPlayerPlace = nullptr;
    float xPosition = 80.0f;
    eng::TemplateRef ResultScoreObj;
    float OponentRaceTime1 = 0.0f;
    float OponentRaceTime2 = 0.0f;
    float OponentRaceTime3 = 0.0f;
    std::vector<float> RaceTime;
    std::vector<int> RaceScore;
    bool sorted = false;

    void Start() override;
    bool StopEverithingSet() const override { return StopEverithing; }
    bool PlayerNotFinishedSet() const override { return PlayerNotFinished; }

    // Takes the level, the level to open and the reward from the mission carrier;
    // runs once, whoever asks first (the start line needs the level number in
    // the same start phase).
    void TakeCarrierValues();

    // The player car crossed the finish volume.
    void FinishCrossed(eng::GameObject& other);
    void OnTriggerEnter(eng::Collider& other) override;
    void EndScreenOperation();
    void CupLevelFinish();
    void DoubleReward();
    void SaveGhostRecord();
    eng::Routine MedalsAnimations();
    eng::Routine NewRecordAnimation();

    // The cup branch points: every race-flow component asks these.
    bool IsCupRace() const;
    bool IsBossCup() const;
    // Races of the cup still to come after this one.
    bool CupRacesLeft() const;

    // The grading rules, on their own for the result screen and the tests.
    static core::NededMedal MedalFor(float t, float silver, float gold, float platina);
    // Base reward plus the rounded bonus percentage.
    static float RewardWithBonus(float win, float winCof);
    static bool MissionDone(core::LevelMissionType type, core::NededMedal medal, float t, float nTime,
                            int objectsDestroyed, int nObjects);

private:
    void FindSceneObjects();
    void MissionJudgement(float t);
    void PayReward();
    bool carrierTaken_ = false;
};

} // namespace game
