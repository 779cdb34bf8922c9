#include "vehicle/TouchInput.h"

#include <algorithm>
#include <cstdio>

#include "platform/Event.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace game {
namespace {
eng::Value PointText(eng::Vec3 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g %g %g", p.x, p.y, p.z);
    return std::string(buf);
}
} // namespace

void TouchInput::Update() {
    eng::World& world = gameObject().world();
    const eng::Input* input = world.FindSystem<eng::Input>();
    eng::Camera* camera = gameObject().GetComponent<eng::Camera>();
    if (!input || !camera || input->touchCount() == 0) return;
    eng::PhysicsWorld& physics = world.System<eng::PhysicsWorld>();
    eng::RenderSystem* render = world.FindSystem<eng::RenderSystem>();

    touchesOld = std::move(touchList);
    touchList.clear();
    for (int i = 0; i < input->touchCount(); ++i) {
        const eng::Pointer& touch = input->GetTouch(i);
        eng::Vec2 pixel = render ? render->device().WindowToOutput(touch.position) : touch.position;
        eng::Ray ray = camera->ScreenPointToRay(pixel);
        // The world's touchable things stand in the drawing plane.
        float t = 0.0f;
        if (!ray.IntersectPlaneZ(0.0f, t)) continue;
        eng::Vec3 at = ray.At(t);
        eng::Collider* c = physics.OverlapPoint(at.XY(), std::uint32_t(touchInputMask));
        if (!c) continue;
        eng::GameObject& target = c->gameObject();
        hit = at;
        touchList.push_back(&target);
        const char* message = "OnTouchStay";
        switch (touch.phase) {
        case eng::PointerPhase::Began: message = "OnTouchDown"; break;
        case eng::PointerPhase::Ended: message = "OnTouchUp"; break;
        case eng::PointerPhase::Canceled: message = "OnTouchExit"; break;
        default: break;
        }
        eng::SendMessage(target, message, PointText(at));
    }
    for (const eng::ObjectRef& old : touchesOld) {
        eng::GameObject* o = old.get();
        if (o && std::find(touchList.begin(), touchList.end(), old) == touchList.end())
            eng::SendMessage(*o, "OnTouchExit", PointText(hit));
    }
}

} // namespace game

using game::TouchInput;
CREST_COMPONENT(TouchInput) { t.Field("touchInputMask", &TouchInput::touchInputMask); }
