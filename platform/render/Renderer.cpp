#include "platform/render/Renderer.h"

#include <algorithm>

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

bool Renderer::HiddenRows(const CameraView& camera, float x0, float x1, float& from, float& to) const {
    const auto& top = cover.top;
    if (top.size() < 2 || material.Tint().a < 255) return false;
    const Mat4 model = ModelMatrix();
    auto screen = [&](Vec2 p, float y) { return camera.WorldToScreen(model.MultiplyPoint(Vec3{p.x, y, cover.z})); };
    // Along the line the screen x rises with x: find the stretch on screen,
    // with one point beyond either edge (a straight piece between two points
    // dips no lower than its ends).
    auto first = std::partition_point(top.begin(), top.end(), [&](Vec2 p) { return screen(p, p.y).x <= x0; });
    auto last = std::partition_point(first, top.end(), [&](Vec2 p) { return screen(p, p.y).x < x1; });
    if (first == top.begin() || last == top.end()) return false;  // the line ends in the columns
    --first;
    float lowest = -1e30f;
    for (auto it = first; it <= last; ++it) {
        Vec3 s = screen(*it, it->y);
        if (s.z <= 0.0f) return false;
        lowest = std::max(lowest, s.y);
    }
    // The foot is a straight line: its ends bound it on screen.
    Vec3 a = screen(*first, cover.bottom), b = screen(*last, cover.bottom);
    if (a.z <= 0.0f || b.z <= 0.0f) return false;
    from = lowest;
    to = std::min(a.y, b.y);
    return to > from;
}

Mat4 Renderer::ModelMatrix() const {
    if (GameObject* o = poseFrom.get()) return o->transform().localToWorldMatrix();
    return transform().localToWorldMatrix();
}

} // namespace eng
