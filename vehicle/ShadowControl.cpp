#include "vehicle/ShadowControl.h"

#include <string_view>

#include "core/SaveKeys.h"
#include "platform/GameObject.h"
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
    shadowSet = core::keys::ShadowQuality();
    ShadowChange(shadowSet);
    const int sky = core::keys::RaceSky();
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
}
