#include "vehicle/CarTuning.h"

#include "core/SaveKeys.h"
#include "vehicle/CarUpgrades.h"
#include "vehicle/Upgrades.h"

namespace game {

void CarTuning::FromUpgrades(const CarUpgrades& table, int carId, bool suspensionFromSimTable, CarTuning& tuning) {
    using core::keys::UpgradeKind;
    const int accel = core::keys::UpgradeLevel(carId, UpgradeKind::Accel);
    const int engine = core::keys::UpgradeLevel(carId, UpgradeKind::Engine);
    const int suspension = core::keys::UpgradeLevel(carId, UpgradeKind::Suspention);
    const int wheels = core::keys::UpgradeLevel(carId, UpgradeKind::Wheels);

    const Upgrades* drive = table.Record(carId, false);
    if (drive) {
        tuning.MaxTorque = Upgrades::Tuned(drive->TorqueMIN, drive->TorqueMAX, accel);
        tuning.TopSpeed = Upgrades::Tuned(drive->TopSpeedMIN, drive->TopSpeedMAX, engine);
    }
    const Upgrades* chassis = suspensionFromSimTable ? table.Record(carId, true) : drive;
    if (chassis) {
        tuning.Spring = Upgrades::Tuned(chassis->SpringMIN, chassis->SpringMAX, suspension);
        tuning.Damper = Upgrades::Tuned(chassis->DamperMIN, chassis->DamperMAX, suspension);
        tuning.Stiffnes = Upgrades::Tuned(chassis->StiffnessMIN, chassis->StiffnessMAX, wheels);
        tuning.Mass = Upgrades::Tuned(chassis->MassMIN, chassis->MassMAX, wheels);
    }
}

} // namespace game
