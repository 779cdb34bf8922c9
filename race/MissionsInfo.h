#pragma once
#include "platform/Component.h"
#include "platform/math/Vec.h"

namespace game {

class DeadTriggerCar;
class EndOfGame;

// The distance meter of a race scene: how far the car got from the spawn
// point, reported once to the daily missions ("drive N km") when the race ends.
class MissionsInfo : public eng::Component {
public:
    float Distance = 0.0f;
    eng::GameObject* SpawnPoint = nullptr;
    eng::GameObject* Player = nullptr;
    DeadTriggerCar* DTC = nullptr;
    EndOfGame* EOG = nullptr;
    bool endTakeInfo = false;

    void Start() override;
    void Update() override;

    // The metres reported for a distance: nearest whole metre, halves to even.
    static int ReportedMetres(float distance);

private:
    void FindPlayer();
};

} // namespace game
