#pragma once

namespace game {

class CarUpgrades;

// The values a car's upgrade levels give it, worked out once when a car is
// made ready to drive. The race car and the tutorial car both take them from
// here, so the two cars of one id and one set of levels drive alike.
struct CarTuning {
    float MaxTorque = 0.0f; // AccelU, from the `Cars` record
    float TopSpeed = 0.0f;  // EngineU, from the `Cars` record
    float Spring = 0.0f;    // SuspentionU
    float Damper = 0.0f;    // SuspentionU
    float Stiffnes = 0.0f;  // WheelsU
    float Mass = 0.0f;      // WheelsU; carried, not applied to the body

    // Reads the four upgrade levels of `carId` from the save store and sets
    // each value to MIN + (MAX - MIN) / 10 x level of its record. Spring,
    // damper, grip and mass come from `Cars_wcu` when `suspensionFromSimTable`,
    // else from `Cars`; torque and top speed always from `Cars`. A value whose
    // record is missing keeps what `tuning` held (the table logs the miss).
    static void FromUpgrades(const CarUpgrades& table, int carId, bool suspensionFromSimTable, CarTuning& tuning);
};

} // namespace game
