#include "vehicle/Upgrades.h"

#include "platform/Reflect.h"

namespace game {

float Upgrades::Tuned(float min, float max, int level) {
    // One operation per statement, so nothing is fused or reordered.
    float range = max - min;
    float step = range / 10.0f;
    float raised = step * static_cast<float>(level);
    return raised + min;
}

void Upgrades::Describe(eng::RecordBuilder<Upgrades>& r) {
    r.Field("name", &Upgrades::name);
    r.Field("TorqueMIN", &Upgrades::TorqueMIN);
    r.Field("TorqueMAX", &Upgrades::TorqueMAX);
    r.Field("TopSpeedMIN", &Upgrades::TopSpeedMIN);
    r.Field("TopSpeedMAX", &Upgrades::TopSpeedMAX);
    r.Field("SpringMIN", &Upgrades::SpringMIN);
    r.Field("SpringMAX", &Upgrades::SpringMAX);
    r.Field("DamperMIN", &Upgrades::DamperMIN);
    r.Field("DamperMAX", &Upgrades::DamperMAX);
    r.Field("StiffnessMIN", &Upgrades::StiffnessMIN);
    r.Field("StiffnessMAX", &Upgrades::StiffnessMAX);
    r.Field("TiltMIN", &Upgrades::TiltMIN);
    r.Field("TiltMAX", &Upgrades::TiltMAX);
    r.Field("MassMIN", &Upgrades::MassMIN);
    r.Field("MassMAX", &Upgrades::MassMAX);
}

} // namespace game
