#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflect.h"
#include "replay/nrbf/Frame.h"

namespace game {

// Records the player car's side-view pose once per physics step and plays the
// level's stored record run back on the ghost car. Everything here acts only
// while ghosts are on (GhostsOn), and never in a cup race.
class ReplaySystem : public eng::Component {
public:
    std::vector<Frame> Rframes;
    std::vector<Frame> Lframes;
    int lenght = 0;
    eng::GameObject* RecordingObject = nullptr;
    eng::TemplateRef GhostTemplate{"ghosts/GhostSet"};
    eng::GameObject* Ghost = nullptr;
    eng::GameObject* SpawnPoint = nullptr;
    bool Recording = false;
    bool Playing = false;
    int frame_index = -1;
    int FramesSize = 0;
    int Level = 0;

    static constexpr int kReserved = 10000;

    ReplaySystem() { Rframes.reserve(kReserved); }
    void Start() override;
    void FixedUpdate() override;

    void StartRecording();
    void StopRecording();
    void SaveReplay();
    // A cup race has no ghost: the race calls this before the start line, and
    // from then on this recorder neither records nor plays.
    void SitOut();
    // The record viewer: the ghost drives alone from its first sample, with
    // or without ghosts switched on; nothing is recorded.
    void Watch();
    // Back to the first sample of the stored run.
    void RestartPlayback() { frame_index = -1; }
    // Seconds of the stored run played so far, and whether it is played to its end.
    float PlayedSeconds() const;
    bool PlayedOut() const { return frame_index >= lenght - 1; }

private:
    void SetUpGhost();
    bool sittingOut_ = false;
    bool setUp_ = false;
};

// The same for one wheel ("F" front or "B" back); its ghost wheel is found by
// name among the active objects once the ghost set shows the record car.
class WheelReplay : public eng::Component {
public:
    int Level = 0;
    std::string WheelSide = "F";
    eng::GameObject* RecordingOBJ = nullptr;
    eng::GameObject* WheelGhost = nullptr;
    std::vector<Frame> Rframes;
    std::vector<Frame> Lframes;
    int lenght = 0;
    bool Recording = false;
    bool Playing = false;
    int frame_index = -1;

    void Start() override;
    void FixedUpdate() override;
    void StartRecording();
    void SaveReplay();
    void SitOut();
    void Watch();
    void RestartPlayback() { frame_index = -1; }

private:
    bool sittingOut_ = false;
};

// A trigger volume that stops the body recording and saves its file when any
// collider enters.
class StopRecording : public eng::Component {
public:
    void OnTriggerEnter(eng::Collider&) override;
};

// On the ghost set: shows the body and wheels of the car that drove the record.
class GhostActivation : public eng::Component {
public:
    std::vector<eng::GameObject*> Ghosts, WheelsF, WheelsB; // by car id
    int GhostID = 0;
    int CurrentLevel = 0;

    void Start() override;
    void GhostActive();
    // Shows the record car's parts whatever the ghost setting (the viewer).
    void ShowCar();

private:
    bool ready_ = false;
};

// Where the replay files of a level live: <profile>/<level><side>save.dat.
std::filesystem::path ReplayPath(int level, const std::string& side);
// Loads a file into frames; a file that exists but is no replay is logged and reads empty.
std::vector<Frame> LoadReplay(const std::filesystem::path& file);
// Ghosts are recorded and played (core::keys::GhostsOn of the running store).
bool GhostsOn();

} // namespace game
