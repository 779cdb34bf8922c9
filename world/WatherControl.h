#pragma once
#include <vector>

#include "core/Enums.h"
#include "platform/Component.h"
#include "platform/math/Color.h"

namespace eng {
class World;
}

namespace game {

// The sky and the weather of a scene, applied from the race choice in the
// save store: the day or the rain sky, the scene's materials and clouds
// darkened in rain, and the scene's "Rain" or "Snow" effect shown. It rides on
// the mission carrier ("MissionsGO"), so the sky set at selection travels
// with it into the race.
class WatherControl : public eng::Component {
public:
    static constexpr float kRainEnv = 0.8f;
    static constexpr float kRainClouds = 0.65f;

    bool NoShadows = false;  // kept for scene data; not read
    core::SkyBoxSet CurrentSky = core::SkyBoxSet::Sunn;
    float Env = 1.0f;
    float CloudsV = 1.0f;
    std::vector<eng::GameObject*> ShadowTakeMaterials;  // kept for scene data; not changed
    eng::GameObject* Clouds = nullptr;  // the clouds; "BackdropClouds" when not linked
    // Sky pictures as gradients: top, horizon (and below the horizon).
    // An empty day sky keeps the world's own day.
    std::vector<eng::Color> DaySkybox;
    std::vector<eng::Color> RainSkybox = {eng::Color(92, 102, 116), eng::Color(150, 156, 164)};
    std::vector<eng::Color> NightSkybox;  // not used
    // What darkens in rain (each object with its children); the track with its
    // ground, props and backdrop when the list is empty.
    std::vector<eng::GameObject*> Materials;
    eng::GameObject* MO = nullptr;  // the carrier; not read

    void ChangeWather();
    // Tells the car's shadow switch the current sky of the carrier's
    // controller (this one when there is no carrier), for its lamps; on a
    // night or cave track it tells nothing, and the lamps stay lit.
    void SkyToCar(eng::GameObject* car);

    // The controller on the carrier, or nullptr.
    static WatherControl* OnCarrier(const eng::World& world);

private:
    void Darken(float env, float clouds);
    void ShowSky();
};

} // namespace game
