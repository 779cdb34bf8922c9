#pragma once
// What a race scene must hold for the race-flow components (a link left empty
// in the scene data is looked up by these names; hidden objects are found too):
//
//   "SpawnPoint" (or "SpawnPoint_wcu")  where StartLevel puts the car (yaw 90)
//   an object with StartLevel            car model templates in `Cars`, by car id
//   the template "race/RaceUI"           the race screens: "InputEasy" (NiceTimer,
//                                        TouchButton, StartLightCountDown, pedals,
//                                        fuel gauge, race time, pause button "Pause"),
//                                        "RaceScreens" (Pause, EndScreenButtons),
//                                        "EndScreen", "CupScreen" and the panels
//   "EndOfGame"                          the finish trigger volume with EndOfGame
//                                        (and the scene music as its SoundSource)
//   an object with StartLine             trigger volume the car crosses after the lights;
//                                        cup markers "OponentICO1".."OponentICO3" if any
//   objects with Checkpoint              fuel stations (trigger volumes), any number
//   objects with DeadTrigger             deadly zones (trigger volumes), any number
//   "Camera"                             the race camera (CameraFollow)
//   "MissionsGO"                         the mission carrier, brought from the garage
//   The car model (root tagged "Player", m2DCarControll) carries DeadTriggerCar on
//   its cabin trigger volume; the ground is tagged "Road".
//
// Result-screen objects, by name: "EndScreen", "CupScreen", "CurrentTime00",
// "BestTime00", "NewRecord", "Reward00", "MissionComplite", "Repeat",
// "MainMenu", "MainMenuCup", "NextCupLevel", "CupStuff", "ExitCupConfirme",
// "CupPrizeText", "CupReward00", "NumPosition", "TouchControlPanel", "Pause",
// "BestPlace".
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
class CupManager;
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
    float WinE = 0.0f;  // the paid reward, until a double reward takes it (stored as the key WinE too)
    int MissionPrize = 0;
    float Bronze = 0.0f;
    float Silver = 0.0f;
    float Gold = 0.0f;
    float Platina = 0.0f;
    int ObjectDestroed = 0;  // breakables smashed in this run, counted at the finish
    bool NewRecord = false;
    bool MissionComplited = false;
    bool Rewareded = false;
    float Colect = 0.0f;
    int Medal = 0;
    bool PlayerNotFinished = false;
    // Where this run placed among the level's five best finishes; 0 outside them.
    int BestPlace = 0;
    eng::GameObject* BestPlaceText = nullptr;  // "BestPlace"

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
    eng::GameObject* EndScreenObject() const override { return EndScreen; }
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
    // The boss cup won: the boss beaten, its car group, level and reward items
    // open, and its reward window up.
    void OpenBossReward();
    void DoubleReward();
    void SaveGhostRecord();
    eng::Routine MedalsAnimations();
    eng::Routine NewRecordAnimation();

    // The cup branch points: every race-flow component asks these.
    bool IsCupRace() const;
    bool IsBossCup() const;
    // Races of the cup still to come after this one.
    bool CupRacesLeft() const;

private:
    void FindSceneObjects();
    void MissionJudgement(float t);
    void PayReward();
    void ScoreRace(CupManager& cup, float t);
    void ShowRow(const CupManager& cup, int racer, float t);
    bool carrierTaken_ = false;
};

} // namespace game
