#pragma once
#include "platform/Component.h"
#include "platform/Reflect.h"

namespace eng {
class UIImage;
}

namespace game {

// The tutorial run, on the start trigger of the tutorial track: places the
// car, freezes the game at the first tip a quarter second in, starts the fuel
// countdown when the car crosses the start, and restarts the scene when the
// tank runs dry. Tip windows close through ContinueGame.
class TutorialLevel : public eng::Component {
public:
    // A full tank as the gauge shows it, whatever the scene's tank holds.
    static constexpr float kGaugeFull = 30.0f;
    static constexpr float kFirstTipDelay = 0.25f;

    eng::TemplateRef TutorialCar;
    eng::GameObject* SpawnPoint = nullptr;
    eng::GameObject* GO = nullptr;
    eng::GameObject* StartTip = nullptr;
    float timer = 0.0f;
    bool started = false;
    bool startTimer = false;
    eng::UIImage* CheckpointGassSlider = nullptr;
    float TimerCheck = 0.0f;
    float TimeToCheck = 30.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(eng::Collider& other) override;
    // The player car crossed the start.
    void PlayerEntered(eng::GameObject& other);

    void ContinueGame();
    // A tutorial gas station was passed: a full tank again.
    void Refill();
    // Restarts the tutorial scene from the beginning (once).
    void Restart();

    // Switches the sound sources of the player car off or on again.
    static void PlayerSound(eng::World& world, bool on);
    // Shows a tip window and stops the game until it is closed.
    static void Freeze(eng::World& world, eng::GameObject* window);

private:
    bool crossed_ = false;
    bool restarting_ = false;
};

} // namespace game
