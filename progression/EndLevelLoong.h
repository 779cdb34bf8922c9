#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "vehicle/LongLevelFinishFlags.h"

namespace eng {
class Text;
}

namespace game {

class CameraFollow;
class EndScreenLoong;
class GasLoong;
class TouchButton;

// The run controller of a long level, on the trigger volume at the end of the
// track; its presence makes a scene a long level. It follows the distance from
// the spawn point, collects the run's coins, and ends the run exactly once (end
// trigger, crash, empty tank or leaving from the pause menu): the record, the
// coins with the car's bonus, the daily missions and the end screen.
class EndLevelLoong : public eng::Component, public LongLevelFinishFlags {
public:
    eng::GameObject* InputEasyLoong = nullptr;
    eng::GameObject* Pause = nullptr;
    eng::GameObject* EndScreenLoong = nullptr;
    game::EndScreenLoong* ESL = nullptr;
    GasLoong* GL = nullptr;
    CameraFollow* CF = nullptr;
    TouchButton* TB = nullptr;
    eng::GameObject* SpawnPoint = nullptr;
    eng::GameObject* Player = nullptr;
    float Distance = 0.0f;
    float maxDistance = 0.0f;
    int coins_end = 0;
    bool end = false;
    bool ended = false;
    bool LoongLevel = false;
    float WinCof = 0.0f;
    int coins = 0;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;

    void EndLevel();
    void AddCoins(int c);

    bool RunEnded() const override { return end; }

private:
    void FindPlayer();
    // What the driving panel's labels last got: they are written (and their
    // text made) only when it changes, not every frame.
    const eng::Text* coinsLabel_ = nullptr;
    int shownCoins_ = 0;
    const eng::Text* distanceLabel_ = nullptr;
    std::int32_t shownMetres_ = 0;
};

} // namespace game
