#pragma once
#include <vector>

#include "platform/Component.h"

namespace eng {
class ParticleSystem;
class Wheel;
class WheelCollider;
class WheelSim;
} // namespace eng

namespace game {

// The spray a driven wheel throws up while it spins on the ground: dust on
// dry ground, dust and wet gravel on soft ground (gravel alone in rain), snow
// on snow, nothing on a hard surface. The surface is told by the ground
// material's dynamic friction. The spray carries on for `delayTime` after the
// wheel leaves the ground. Its systems are the children named "Dust", "Gravi"
// and "Snow" of the wheel unless the scene links them.
class WheelParticles : public eng::Component {
public:
    enum class Surface { Soft, Dry, Snow, Hard, Unknown };
    // By the ground's dynamic friction, compared exactly (the level art sets these values).
    static Surface SurfaceFor(float dynamicFriction);
    static constexpr float kSpinRpm = 75.0f;

    eng::WheelCollider* WC = nullptr;
    eng::WheelSim* _wc = nullptr;
    float timer = 0.0f;
    float delayTime = 0.4f;
    std::vector<eng::ParticleSystem*> Dust;
    std::vector<eng::ParticleSystem*> Gravi;
    std::vector<eng::ParticleSystem*> Snow;
    bool Rainy = false;
    bool DesertLevel = false;
    bool SnowLevel = false;
    bool wc3d = false;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    // One frame on the wheel's readings; exposed for tests.
    void Step(bool grounded, float rpm, float dynamicFriction, float dt);

private:
    eng::Wheel* wheel() const;
    static void Emit(std::vector<eng::ParticleSystem*>& systems, bool on);
    void AllOff();
};

} // namespace game
