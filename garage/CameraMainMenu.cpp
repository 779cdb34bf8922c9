#include "garage/CameraMainMenu.h"

#include <algorithm>
#include <cmath>

#include "core/SaveKeys.h"
#include "garage/MoveCamera.h"
#include "garage/NavigationS.h"
#include "platform/GameObject.h"
#include "platform/Links.h"
#include "platform/Reflect.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace game {

namespace {
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}
// -180..180
float Signed(float a) {
    a = Wrap360(a);
    return a > 180.0f ? a - 360.0f : a;
}
} // namespace

float CameraMainMenu::Clamp(float angle, float min, float max) {
    float a = angle > 180.0f ? angle - 360.0f : angle;
    float c = std::clamp(a, min, max);
    return c < 0.0f ? c + 360.0f : c;
}

float CameraMainMenu::AngleDistance(float a, float b) { return std::fabs(Signed(b - a)); }

float CameraMainMenu::LerpAngle(float from, float to, float t) { return from + Signed(to - from) * t; }

int CameraMainMenu::FrameRateTarget() const {
    if (TargetFrameRate != 0) return TargetFrameRate;
    return core::Prefs().GetInt(core::keys::kFpsTarget.Of()) == 1 ? 60 : 30;
}

void CameraMainMenu::Update() {
    eng::Transform& t = transform();
    eng::Vec3 e = t.localEulerAngles();
    e = {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)};
    dist = AngleDistance(e.y, 0.0f);
    if (clamp) {
        angleOut = Clamp(e.x, minAngle, maxAngle);
        e.x = angleOut;
    }
    // The roll is always cleared.
    e.z = 0.0f;
    t.SetLocalEulerAngles(e);
    if (!rotate) return;
    if (Case) {
        const int fps = FrameRateTarget();
        const float step = fps == 60 ? 0.1f : fps == 30 ? 0.2f : 0.0f;
        if (step > 0.0f)
            t.SetLocalEulerAngles({LerpAngle(e.x, SetAngle.x, step), LerpAngle(e.y, SetAngle.y, step), 0.0f});
        if (dist < 1.0f && !animStop) {
            eng::Links::Call(gameObject().world(), "Case", "CaseAnimation");
            animStop = true;
        }
        return;
    }
    const float k = std::min(1.0f, 3.0f * gameObject().world().time().deltaTime);
    t.SetLocalEulerAngles({LerpAngle(e.x, SetAngle.x, k), LerpAngle(e.y, SetAngle.y, k), 0.0f});
}

void CameraMainMenu::TopAngleCamera() {
    SetAngle = {20, 65, 0};
    rotate = true;
}

void CameraMainMenu::SideAngleCamera() {
    SetAngle = {0, 330, 0};
    rotate = true;
}

void CameraMainMenu::RimAngle(bool OnOff) {
    if (OnOff) {
        SetAngle = {0, 330, 0};
        rotate = true;
    } else {
        rotate = false;
    }
    if (MC) MC->Rims = OnOff;
}

void CameraMainMenu::CaseAngleCamera() {
    SetAngle = {0, 0, 0};
    if (NavigationS* nav = NavigationS::Find()) nav->ShopOpen(true);
    Case = true;
    rotate = true;
}

void CameraMainMenu::FreeAngleCamera() {
    rotate = false;
    Case = false;
    animStop = false;
}

void CameraMainMenu::ToCarAnimation() {
    rotate = false;
    Case = false;
    animStop = false;
    // Back to the framing of the car on show.
    if (MC) MC->BigCar = MC->Move;
}

} // namespace game

using game::CameraMainMenu;
CREST_COMPONENT(CameraMainMenu) {
    t.Field("SetAngle", &CameraMainMenu::SetAngle);
    t.Field("MC", &CameraMainMenu::MC);
    t.Field("rotate", &CameraMainMenu::rotate);
    t.Field("Case", &CameraMainMenu::Case);
    t.Field("minAngle", &CameraMainMenu::minAngle);
    t.Field("maxAngle", &CameraMainMenu::maxAngle);
    t.Field("angleOut", &CameraMainMenu::angleOut);
    t.Field("dist", &CameraMainMenu::dist);
    t.Field("clamp", &CameraMainMenu::clamp);
    t.Field("animStop", &CameraMainMenu::animStop);
    t.Field("TargetFrameRate", &CameraMainMenu::TargetFrameRate);
    t.Op("TopAngleCamera", &CameraMainMenu::TopAngleCamera);
    t.Op("SideAngleCamera", &CameraMainMenu::SideAngleCamera);
    t.Op("RimAngle", &CameraMainMenu::RimAngle);
    t.Op("CaseAngleCamera", &CameraMainMenu::CaseAngleCamera);
    t.Op("FreeAngleCamera", &CameraMainMenu::FreeAngleCamera);
    t.Op("ToCarAnimation", &CameraMainMenu::ToCarAnimation);
}
