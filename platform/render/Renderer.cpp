#include "platform/render/Renderer.h"

#include "platform/World.h"
#include "platform/render/RenderSystem.h"

namespace eng {

void Renderer::Awake() {
    RenderSystem* rs = gameObject().world().FindSystem<RenderSystem>();
    materialDesc.ApplyTo(material, rs ? rs->textures() : nullptr);
}

void Renderer::OnEnable() { gameObject().world().System<RenderSystem>().AddRenderer(*this); }

void Renderer::OnDisable() {
    if (RenderSystem* rs = gameObject().world().FindSystem<RenderSystem>()) rs->RemoveRenderer(*this);
}

DrawOptions Renderer::Options() const {
    DrawOptions o;
    o.depthOffset = depthOffset;
    o.sortAsOne = sortAsOne;
    if (GameObject* g = sortGroup.get()) o.sortPoint = g->transform().position();
    return o;
}

Mat4 Renderer::ModelMatrix() const {
    if (GameObject* o = poseFrom.get()) return o->transform().localToWorldMatrix();
    return transform().localToWorldMatrix();
}

} // namespace eng
