#include "vehicle/ShadowControl.h"

#include <string_view>

#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Links.h"
#include "platform/World.h"
#include "platform/Reflect.h"

namespace game {
namespace {
eng::GameObject* FindBelow(eng::GameObject& root, std::string_view name) {
    for (eng::Transform* child : root.transform().children()) {
        if (child->gameObject().name == name) return &child->gameObject();
        if (eng::GameObject* found = FindBelow(child->gameObject(), name)) return found;
    }
    return nullptr;
}
} // namespace

void ShadowControl::Start() {
    if (!PlaneShadow) PlaneShadow = FindBelow(gameObject(), "Shadow");
    if (!Lights) Lights = FindBelow(gameObject(), "Lights");
    shadowSet = core::keys::ShadowQuality();
    ShadowChange(shadowSet);
    // The sky lives on the weather controller (a world piece), which answers with LampsBySky.
    if (InGame) eng::Links::Call(gameObject().world(), "WatherControl", "SkyToCar", eng::Value(&gameObject()));
}

void ShadowControl::LampsBySky(int sky) {
    if (InGame && Lights && (sky == 0 || sky == 1)) Lights->SetActive(false);
}

void ShadowControl::ShadowChange(int q) {
    if (q < 0 || q > 2) return;
    shadowSet = q;
    const bool proj = q == 0 && ProjShadow;
    const bool plane = q == 1 || (q == 0 && !ProjShadow);
    if (PlaneShadow) PlaneShadow->SetActive(plane);
    if (ProjShadow) ProjShadow->SetActive(proj);
}

} // namespace game

using game::ShadowControl;
CREST_COMPONENT(ShadowControl) {
    t.Field("PlaneShadow", &ShadowControl::PlaneShadow);
    t.Field("ProjShadow", &ShadowControl::ProjShadow);
    t.Field("Lights", &ShadowControl::Lights);
    t.Field("shadowSet", &ShadowControl::shadowSet);
    t.Field("InGame", &ShadowControl::InGame);
    t.Op("ShadowChange", &ShadowControl::ShadowChange);
    t.Op("LampsBySky", &ShadowControl::LampsBySky);
}
