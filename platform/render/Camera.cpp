#include "platform/render/Camera.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/render/RenderSystem.h"

namespace eng {

Camera* Camera::main() {
    if (!World::HasCurrent()) return nullptr;
    World& world = World::Current();
    if (RenderSystem* rs = world.FindSystem<RenderSystem>()) return rs->MainCamera();
    return nullptr;
}

CameraView Camera::View(Vec2 outputPixels) const {
    CameraView v;
    v.SetViewport(outputPixels.x > 1.0f ? outputPixels.x : 1.0f, outputPixels.y > 1.0f ? outputPixels.y : 1.0f);
    v.SetFieldOfView(fieldOfView);
    v.SetClipPlanes(nearClipPlane, farClipPlane);
    v.SetPosition(transform().position());
    v.SetRotation(transform().rotation());
    return v;
}

CameraView Camera::View() const {
    Vec2 size{1280.0f, 720.0f};
    if (RenderSystem* rs = gameObject().world().FindSystem<RenderSystem>()) size = rs->OutputSize();
    return View(size);
}

void Camera::OnEnable() { gameObject().world().System<RenderSystem>().AddCamera(*this); }

void Camera::OnDisable() {
    if (RenderSystem* rs = gameObject().world().FindSystem<RenderSystem>()) rs->RemoveCamera(*this);
}

} // namespace eng

using eng::Camera;
CREST_COMPONENT(Camera) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("sky", &Camera::sky);
    t.Field("skyTop", &Camera::skyTop);
    t.Field("skyHorizon", &Camera::skyHorizon);
    t.Field("skyBelow", &Camera::skyBelow);
    t.Field("depth", &Camera::depth);
}
