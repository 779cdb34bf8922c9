#include "tutorial/TutorialLevel.h"

#include <algorithm>
#include <vector>

#include "platform/Log.h"
#include "platform/World.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UIImage.h"
#include "race/RaceParts.h"
#include "replay/ReplaySystem.h"
#include "vehicle/CameraFollow.h"

namespace game {

void TutorialLevel::PlayerSound(eng::World& world, bool on) {
    eng::GameObject* car = world.FindWithTag("Player");
    if (!car) return;
    std::vector<eng::SoundSource*> sources;
    car->GetComponentsInChildren(sources, true);
    for (eng::SoundSource* s : sources) s->SetEnabled(on);
}

void TutorialLevel::Freeze(eng::World& world, eng::GameObject* window) {
    PlayerSound(world, false);
    if (window) window->SetActive(true);
    world.time().timeScale = 0.0f;
}

void TutorialLevel::Awake() {
    eng::World& world = gameObject().world();
    TimerCheck = TimeToCheck;
    startTimer = false;
    if (TimeToCheck <= 0.0f)
        eng::Log::Warning("tutorial: the tank holds " + std::to_string(TimeToCheck) + " s; the run ends at the start");
    if (!SpawnPoint) SpawnPoint = world.Find("SpawnPoint");
    if (TutorialCar.empty()) {
        eng::Log::Error("tutorial: no car template");
        return;
    }
    const eng::Vec3 at = (SpawnPoint ? SpawnPoint : &gameObject())->transform().position();
    GO = world.Instantiate(TutorialCar.name, at, {0.0f, 90.0f, 0.0f});
}

void TutorialLevel::Update() {
    eng::World& world = gameObject().world();
    const float dt = world.time().deltaTime;
    if (!started) {
        timer += dt;
        if (timer >= kFirstTipDelay) {
            Freeze(world, StartTip);
            started = true;
        }
    }
    if (startTimer) TimerCheck -= dt;
    if (CheckpointGassSlider) CheckpointGassSlider->fillAmount = std::clamp(TimerCheck / kGaugeFull, 0.0f, 1.0f);
    // Only a running countdown empties the tank; bad scene data must not reload the scene for ever.
    if (startTimer && TimerCheck <= 0.0f) Restart();
}

void TutorialLevel::OnTriggerEnter(eng::Collider& other) { PlayerEntered(other.gameObject()); }

void TutorialLevel::PlayerEntered(eng::GameObject& other) {
    // Reversing back over the start must not restart the recorders.
    if (other.tag != "Player" || crossed_) return;
    crossed_ = true;
    eng::World& world = gameObject().world();
    if (CameraFollow* camera = RaceParts::Camera(world)) camera->StartMove = true;
    startTimer = true;
    for (WheelReplay* wheels : world.FindObjectsOfType<WheelReplay>()) wheels->StartRecording();
}

void TutorialLevel::OnDestroy() {
    // Leaving with a tip open must not leave the next scene frozen.
    eng::World& world = gameObject().world();
    if (world.time().timeScale == 0.0f) world.time().timeScale = 1.0f;
}

void TutorialLevel::ContinueGame() {
    eng::World& world = gameObject().world();
    PlayerSound(world, true);
    world.time().timeScale = 1.0f;
}

void TutorialLevel::Refill() { TimerCheck = TimeToCheck; }

void TutorialLevel::Restart() {
    if (restarting_) return;
    restarting_ = true;
    eng::World& world = gameObject().world();
    world.LoadScene(world.activeSceneName());
}

} // namespace game

using game::TutorialLevel;
CREST_COMPONENT(TutorialLevel) {
    t.Field("TutorialCar", &TutorialLevel::TutorialCar);
    t.Field("SpawnPoint", &TutorialLevel::SpawnPoint);
    t.Field("StartTip", &TutorialLevel::StartTip);
    t.Field("CheckpointGassSlider", &TutorialLevel::CheckpointGassSlider);
    t.Field("TimeToCheck", &TutorialLevel::TimeToCheck);
    t.Op("ContinueGame", &TutorialLevel::ContinueGame);
    t.Op("Refill", &TutorialLevel::Refill);
}
