#include "platform/render/ShadowBlob.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

ShadowBlob::ShadowBlob() {
    sortingLayer = RenderLayer::Shadows;
    material.cullBackFaces = false;
}

void ShadowBlob::Awake() {
    Renderer::Awake();
    material.cullBackFaces = false;
    probes = std::clamp(probes, 3, 64);
    ground_.assign(size_t(probes), Vec3{});
    seen_.assign(size_t(probes), 0);
    verts_.assign(size_t(probes) * 3, Vertex{{}, Color::Clear(), {}});
    indices_.clear();
    for (int i = 0; i + 1 < probes; ++i)
        for (int row = 0; row < 2; ++row) {
            auto a = std::uint32_t(i * 3 + row), b = std::uint32_t((i + 1) * 3 + row);
            indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
}

bool ShadowBlob::Probe(Vec3 from, Vec3& point, float& distance) const {
    PhysicsWorld* physics = gameObject().world().FindSystem<PhysicsWorld>();
    if (!physics) return false;
    const Transform& root = *transform().root();
    float travelled = 0.0f;
    Vec3 origin = from;
    // Look through the car's own body and wheels.
    for (int tries = 0; tries < 6; ++tries) {
        RaycastHit hit;
        if (!physics->Raycast(origin, Vec3::Down(), 100.0f - travelled, hit, std::uint32_t(layerMask))) return false;
        bool own = hit.collider && hit.collider->transform().IsChildOf(root);
        if (!own) {
            point = {hit.point.x, hit.point.y, from.z};
            distance = travelled + hit.distance;
            return true;
        }
        travelled += hit.distance + 0.02f;
        origin = {hit.point.x, hit.point.y - 0.02f, from.z};
    }
    return false;
}

void ShadowBlob::ProbeGround() {
    if (ground_.empty()) return;
    const Vec3 centre = transform().position();
    for (int i = 0; i < probes; ++i) {
        float t = float(i) / float(probes - 1) - 0.5f;
        Vec3 from{centre.x + t * length, centre.y + 0.3f, centre.z};
        Vec3 p;
        float d = 0.0f;
        if (Probe(from, p, d)) {
            ground_[size_t(i)] = p;
            seen_[size_t(i)] = 1;
            if (i == probes / 2) strength_ = std::clamp(1.0f - (d - 0.3f) / std::max(fadeHeight, 1e-3f), 0.0f, 1.0f);
        }
    }
    any_ = std::all_of(seen_.begin(), seen_.end(), [](unsigned char s) { return s != 0; });
    BuildMesh();
}

void ShadowBlob::BuildMesh() {
    const float z = transform().position().z;
    for (int i = 0; i < probes; ++i) {
        float t = float(i) / float(probes - 1);
        // Soft ends: full in the middle, nothing at the tips.
        float along = std::sqrt(std::max(0.0f, std::sin(t * Mathf::Pi)));
        Vec3 g = ground_[size_t(i)] + Vec3{0.0f, offset, 0.0f};
        float a = darkness * strength_ * along;
        Color dark = Color::Black().WithAlphaF(a);
        verts_[size_t(i * 3)] = {{g.x, g.y, z - 0.5f * width}, Color::Black().WithAlpha(0), {0, 0}};
        verts_[size_t(i * 3 + 1)] = {{g.x, g.y, z}, dark, {0, 0}};
        verts_[size_t(i * 3 + 2)] = {{g.x, g.y, z + 0.5f * width}, Color::Black().WithAlpha(0), {0, 0}};
    }
}

void ShadowBlob::Draw(DrawList& list, const CameraView&) {
    ProbeGround();
    if (!any_ || strength_ <= 0.0f) return;
    DrawOptions o = Options();
    list.Add(verts_, indices_, Mat4::Identity(), nullptr, material.Tint(), false, sortingLayer, o);
}

} // namespace eng

using eng::ShadowBlob;
CREST_COMPONENT(ShadowBlob) {
    eng::DescribeRendererFields(t);
    t.Field("length", &ShadowBlob::length);
    t.Field("width", &ShadowBlob::width);
    t.Field("probes", &ShadowBlob::probes, eng::FieldLimits{3, 64});
    t.Field("offset", &ShadowBlob::offset);
    t.Field("fadeHeight", &ShadowBlob::fadeHeight);
    t.Field("darkness", &ShadowBlob::darkness);
    t.Field("layerMask", &ShadowBlob::layerMask);
}
