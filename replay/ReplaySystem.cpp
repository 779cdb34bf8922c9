/*
 * Samples the poses of the player's car and wheels in FixedUpdate and, in the same steps, moves
 * the ghost through the stored ones. Body and wheels are separate components with their own sample
 * index; they stay together because each starts from -1 and advances by one per step. The stored
 * samples must be loaded before playing can be switched on, since lenght decides it: Start does
 * that, and for the body Watch can too. The StopRecording trigger ends and saves the body's
 * recording only; wheels have their own SaveReplay.
 */
#include "replay/ReplaySystem.h"

#include <algorithm>

#include "core/SaveKeys.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "progression/MissionsManager.h"
#include "replay/GhostFiles.h"
#include "replay/nrbf/ReplayFile.h"

namespace game {
namespace {
int CarrierLevel() {
    const MissionsManager* carrier = MissionsManager::Find();
    return carrier ? carrier->CurrentLevel : 0;
}

// Keeps only what a side view needs; PlayStep puts back the rest as constants, depth 0 and 90
// degrees about y.
Frame Sample(const eng::GameObject& o) {
    eng::Vec3 p = o.transform().position();
    return Frame(p.x, p.y, o.transform().eulerAngles().x);
}

// Advances playback by one sample; past the end the ghost keeps its last pose.
void PlayStep(eng::GameObject* ghost, const std::vector<Frame>& frames, int lenght, int& index) {
    // From -1 the first step shows frames[0]; with 3 samples, index 3 is the first to change
    // nothing. It counts on without a ghost too, so a wheel whose object turns up late joins at
    // the right sample. lenght must not exceed frames.size().
    ++index;
    if (index >= lenght || !ghost) return;
    const Frame& f = frames[size_t(index)];
    ghost->transform().SetPosition({f.x, f.y, 0.0f});
    ghost->transform().SetEulerAngles({f.Rx, 90.0f, 0.0f});
}

} // namespace

bool GhostsOn() { return core::keys::GhostsOn(); }

std::filesystem::path ReplayPath(int level, const std::string& side) {
    return eng::Paths::PersistentData() / (std::to_string(level) + side + "save.dat");
}

std::vector<Frame> LoadReplay(const std::filesystem::path& file) {
    nrbf::ReadResult r = nrbf::LoadFrames(file);
    if (!r.ok) {
        if (r.exists) eng::Log::Warning(nrbf::NoReplayWarning(file, r));
        return {};
    }
    return std::move(r.frames);
}

// ---------------------------------------------------------------- body

void ReplaySystem::Start() {
    if (!GhostsOn() || sittingOut_) return;
    SetUpGhost();
}

void ReplaySystem::SetUpGhost() {
    // Start and Watch both come here; a second pass would create another ghost set.
    if (setUp_) return;
    setUp_ = true;
    Level = CarrierLevel();
    eng::World& world = gameObject().world();
    if (!SpawnPoint) SpawnPoint = world.Find("SpawnPoint");
    eng::Vec3 at = SpawnPoint ? SpawnPoint->transform().position() : eng::Vec3{};
    if (!GhostTemplate.empty()) world.Instantiate(GhostTemplate.name, at, {});
    Ghost = world.FindWithTag("Ghosts");
    // Only the body asks for a report; the wheels load the same set silently, so a refused ghost
    // is not logged again by each of them.
    Lframes = std::move(LoadGhostSet(Level, true).body);
    lenght = int(Lframes.size());
    RecordingObject = world.FindWithTag("Player");
}

void ReplaySystem::Watch() {
    SetUpGhost();
    Recording = false;
    frame_index = -1;
    Playing = lenght >= 2 && Ghost;
    if (!Playing) return;
    Ghost->SetActive(true);
    // ShowCar is used because GhostActive does nothing with ghosts switched off.
    if (auto* activation = Ghost->GetComponent<GhostActivation>()) activation->ShowCar();
}

float ReplaySystem::PlayedSeconds() const {
    // The index runs from -1 to beyond the end, so it is clamped to the samples: at a step of 0.02
    // s, 501 samples end at index 500, or 10 s, and an empty run gives 0.
    return float(std::max(0, std::min(frame_index, lenght - 1))) * eng::Time::fixedDeltaTime;
}

void ReplaySystem::StartRecording() {
    if (!GhostsOn() || sittingOut_) return;
    Recording = true;
    // Recording goes ahead without a stored ghost. Playback needs two samples, the fewest that
    // span any time.
    if (lenght >= 2 && Ghost) {
        Ghost->SetActive(true);
        if (auto* activation = Ghost->GetComponent<GhostActivation>()) activation->GhostActive();
        Playing = true;
    }
}

void ReplaySystem::StopRecording() { Recording = false; }

void ReplaySystem::SitOut() {
    // Also works before Start, which then skips loading the ghost. SaveReplay checks it too, so
    // the stored files stay as they are.
    sittingOut_ = true;
    Recording = Playing = false;
    if (Ghost) Ghost->SetActive(false);
}

void ReplaySystem::FixedUpdate() {
    if (Recording) {
        if (!RecordingObject) RecordingObject = gameObject().world().FindWithTag("Player");
        if (RecordingObject) {
            Rframes.push_back(Sample(*RecordingObject));
            FramesSize = int(Rframes.size());
        }
    }
    // Recording and playback are switched on in one call and advance in the same step, so sample k
    // of Rframes and of Lframes lie equally far from the start.
    if (Playing) PlayStep(Ghost, Lframes, lenght, frame_index);
}

void ReplaySystem::SaveReplay() {
    if (sittingOut_) return;
    SaveReplayFile(Level, "", Rframes, kReserved);
    // The finish has stored the record by now; the trace carries its time.
    SaveTraceFile(Level, RunTrace::FromFrames(Rframes, eng::Time::fixedDeltaTime, core::keys::RecordTime(Level)));
}

// ---------------------------------------------------------------- wheels

void WheelReplay::Start() {
    Level = CarrierLevel();
    // The wheel plays only as part of the body's ghost, so it takes its samples
    // from the same checked set.
    GhostSet set = LoadGhostSet(Level, false);
    // A side other than these two has no samples, and lenght 0 then keeps it from playing.
    if (WheelSide == "F") Lframes = std::move(set.front);
    else if (WheelSide == "B") Lframes = std::move(set.back);
    else Lframes.clear();
    lenght = int(Lframes.size());
}

void WheelReplay::StartRecording() {
    if (!GhostsOn() || sittingOut_) return;
    Recording = true;
    if (lenght > 1) Playing = true;
}

void WheelReplay::FixedUpdate() {
    // Idle recorders (ghosts switched off) need neither object, so they look nothing up.
    if (!Recording && !Playing) return;
    eng::World& world = gameObject().world();
    if (!WheelGhost) WheelGhost = world.Find(WheelSide == "F" ? "FWGhost" : "BWGhost");
    if (!RecordingOBJ) RecordingOBJ = world.FindWithTag(WheelSide == "F" ? "FW" : "BW");
    if (Recording && RecordingOBJ) Rframes.push_back(Sample(*RecordingOBJ));
    if (Playing) PlayStep(WheelGhost, Lframes, lenght, frame_index);
}

void WheelReplay::SitOut() {
    sittingOut_ = true;
    Recording = Playing = false;
}

void WheelReplay::Watch() {
    Recording = false;
    frame_index = -1;
    // Loads nothing itself: lenght must already be there from Start.
    Playing = lenght > 1;
}

void WheelReplay::SaveReplay() {
    if (!sittingOut_) SaveReplayFile(Level, WheelSide, Rframes, 0);
}

// ---------------------------------------------------------------- trigger and ghost set

void StopRecording::OnTriggerEnter(eng::Collider&) {
    if (ReplaySystem* r = gameObject().world().FindObjectOfType<ReplaySystem>()) {
        // Stopped first, so that the recording ends here and the file holds the samples up to the
        // trigger.
        r->StopRecording();
        r->SaveReplay();
    }
}

void GhostActivation::Start() {
    ready_ = true;
    CurrentLevel = CarrierLevel();
    GhostID = core::keys::GhostCar(CurrentLevel);
}

void GhostActivation::GhostActive() {
    if (GhostsOn()) ShowCar();
}

void GhostActivation::ShowCar() {
    // Asked before this set's own start (the viewer creates it on demand).
    if (!ready_) Start();
    auto show = [this](std::vector<eng::GameObject*>& list) {
        // GhostID indexes all three lists: 2 shows the third entry of each and hides the others,
        // and an id beyond a list hides that whole list.
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]) list[i]->SetActive(int(i) == GhostID);
    };
    show(Ghosts);
    show(WheelsF);
    show(WheelsB);
}

} // namespace game

using game::GhostActivation;
using game::ReplaySystem;
using game::StopRecording;
using game::WheelReplay;
CREST_COMPONENT(ReplaySystem) {
    t.Field("GhostTemplate", &ReplaySystem::GhostTemplate);
    t.Field("SpawnPoint", &ReplaySystem::SpawnPoint);
    t.Op("StartRecording", &ReplaySystem::StartRecording);
    t.Op("StopRecording", &ReplaySystem::StopRecording);
    t.Op("SaveReplay", &ReplaySystem::SaveReplay);
}
CREST_COMPONENT(WheelReplay) {
    t.Field("WheelSide", &WheelReplay::WheelSide);
    t.Op("StartRecording", &WheelReplay::StartRecording);
    t.Op("SaveReplay", &WheelReplay::SaveReplay);
}
CREST_COMPONENT(StopRecording) {}
CREST_COMPONENT(GhostActivation) {
    t.Field("Ghosts", &GhostActivation::Ghosts);
    t.Field("WheelsF", &GhostActivation::WheelsF);
    t.Field("WheelsB", &GhostActivation::WheelsB);
    t.Op("GhostActive", &GhostActivation::GhostActive);
}
