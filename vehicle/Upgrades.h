#pragma once
#include <string>

namespace eng {
template <class T>
class RecordBuilder;
}

namespace game {

// The range of each tunable value of one car between upgrade level 0 (MIN)
// and level 10 (MAX). Tilt and mass ranges are carried but not used.
struct Upgrades {
    std::string name;
    float TorqueMIN = 0.0f, TorqueMAX = 0.0f;
    float TopSpeedMIN = 0.0f, TopSpeedMAX = 0.0f;
    float SpringMIN = 0.0f, SpringMAX = 0.0f;
    float DamperMIN = 0.0f, DamperMAX = 0.0f;
    float StiffnessMIN = 0.0f, StiffnessMAX = 0.0f;
    float TiltMIN = 0.0f, TiltMAX = 0.0f;
    float MassMIN = 0.0f, MassMAX = 0.0f;

    // MIN + (MAX - MIN) / 10 x level, evaluated in exactly this order in
    // 32-bit floats: (MAX - MIN) / 10 * level + MIN.
    static float Tuned(float min, float max, int level);

    static void Describe(eng::RecordBuilder<Upgrades>& r);
};

} // namespace game
