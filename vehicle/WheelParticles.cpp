#include "vehicle/WheelParticles.h"

#include <cmath>
#include <string_view>

#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelHit.h"
#include "platform/physics/WheelSim.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextureRecipes.h"
#include "vehicle/m2DCarControll.h"

namespace game {
namespace {
void Collect(eng::GameObject& wheel, std::string_view name, std::vector<eng::ParticleSystem*>& out) {
    if (!out.empty()) return;
    for (eng::Transform* child : wheel.transform().children())
        if (child->gameObject().name == name)
            if (auto* p = child->gameObject().GetComponent<eng::ParticleSystem>()) out.push_back(p);
}
// A soft round puff, white so the spray's colours tint it: square particles
// read as tiles, a puff reads as dust or powder snow.
[[maybe_unused]] const bool kPuffArt = [] {
    eng::TextureRecipes::Instance().Add("art/fx/Puff", [](std::string_view) {
        constexpr int kSize = 64;
        eng::Image image(kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float dx = (float(x) + 0.5f) / kSize * 2.0f - 1.0f, dy = (float(y) + 0.5f) / kSize * 2.0f - 1.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = d >= 1.0f ? 0.0f : (1.0f - d) * (1.0f - d) * (3.0f - 2.0f * (1.0f - d));
                image.At(x, y) = eng::Color{255, 255, 255, std::uint8_t(std::lround(255.0f * std::min(1.0f, a * 1.6f)))};
            }
        return image;
    });
    return true;
}();
} // namespace

WheelParticles::Surface WheelParticles::SurfaceFor(float f) {
    if (f == 0.5f) return Surface::Soft;
    if (f == 0.3f) return Surface::Dry;
    if (f == 0.2f) return Surface::Snow;
    if (f == 0.4f) return Surface::Hard;
    return Surface::Unknown;
}

void WheelParticles::Awake() {
    eng::GameObject& self = gameObject();
    if (!WC) WC = self.GetComponent<eng::WheelCollider>();
    if (!_wc) _wc = self.GetComponent<eng::WheelSim>();
    Collect(self, "Dust", Dust);
    Collect(self, "Gravi", Gravi);
    Collect(self, "Snow", Snow);
    const std::string ground = core::keys::RaceGround();
    if (ground == "Dirt") SnowLevel = false;
    else if (ground == "Gravi") Rainy = true;
    else if (ground == "Snow") SnowLevel = true;
    for (eng::ParticleSystem* s : Snow)
        if (s) s->rate = 25.0f;
    AllOff();
}

void WheelParticles::Start() {
    for (eng::Transform* t = &transform(); t; t = t->parent())
        if (auto* car = t->gameObject().GetComponent<m2DCarControll>()) {
            wc3d = car->wc_on;
            break;
        }
    if (core::keys::RaceWeather() == 1) Rainy = true;
}

eng::Wheel* WheelParticles::wheel() const {
    if (wc3d) return _wc;
    return WC;
}

void WheelParticles::LateUpdate() {
    eng::Wheel* w = wheel();
    if (!w) return;
    eng::WheelHit hit;
    const bool grounded = w->GetGroundHit(hit);
    Step(grounded, w->rpm(), hit.dynamicFriction, gameObject().world().time().deltaTime);
}

void WheelParticles::Step(bool grounded, float rpm, float friction, float dt) {
    if (!grounded) {
        timer -= dt;
        if (timer <= 0.0f) AllOff();
        return;
    }
    if (std::abs(rpm) <= kSpinRpm) {
        AllOff();
        return;
    }
    timer = delayTime;
    switch (SurfaceFor(friction)) {
    case Surface::Soft:
        if (Rainy) {
            Emit(Gravi, true);
        } else {
            // Gravel beside each dust system: a set has at least as many of them.
            for (std::size_t i = 0; i < Dust.size(); ++i) {
                if (Dust[i]) Dust[i]->emitting = true;
                if (i < Gravi.size() && Gravi[i]) Gravi[i]->emitting = true;
            }
        }
        break;
    case Surface::Dry: Emit(Dust, true); break;
    case Surface::Snow: Emit(Snow, true); break;
    case Surface::Hard: AllOff(); break;
    case Surface::Unknown: break;
    }
}

void WheelParticles::Emit(std::vector<eng::ParticleSystem*>& systems, bool on) {
    for (eng::ParticleSystem* s : systems)
        if (s) s->emitting = on;
}

void WheelParticles::AllOff() {
    Emit(Dust, false);
    Emit(Gravi, false);
    Emit(Snow, false);
}

} // namespace game

using game::WheelParticles;
CREST_COMPONENT(WheelParticles) {
    t.Field("WC", &WheelParticles::WC);
    t.Field("_wc", &WheelParticles::_wc);
    t.Field("timer", &WheelParticles::timer);
    t.Field("delayTime", &WheelParticles::delayTime);
    t.Field("Dust", &WheelParticles::Dust);
    t.Field("Gravi", &WheelParticles::Gravi);
    t.Field("Snow", &WheelParticles::Snow);
    t.Field("Rainy", &WheelParticles::Rainy);
    t.Field("DesertLevel", &WheelParticles::DesertLevel);
    t.Field("SnowLevel", &WheelParticles::SnowLevel);
    t.Field("wc3d", &WheelParticles::wc3d);
}
