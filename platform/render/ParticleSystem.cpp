#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/FieldLimits.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace eng {

ParticleSystem::ParticleSystem() {
    sortingLayer = RenderLayer::Effects;
    material.cullBackFaces = false;
}

void ParticleSystem::Awake() {
    Renderer::Awake();
    material.cullBackFaces = false;
    maxParticles = std::clamp(maxParticles, 1, 20000);
    particles_.assign(size_t(maxParticles), Particle{});
    verts_.assign(size_t(maxParticles) * 4, Vertex{{}, Color::Clear(), {}});
    indices_.resize(size_t(maxParticles) * 6);
    for (int i = 0; i < maxParticles; ++i) {
        const auto b = std::uint32_t(i * 4);
        std::uint32_t* q = &indices_[size_t(i) * 6];
        q[0] = b, q[1] = b + 1, q[2] = b + 2, q[3] = b, q[4] = b + 2, q[5] = b + 3;
    }
    state_ = seed ? std::uint32_t(seed) : 1u;
    alive_ = 0;
    pending_ = 0.0f;
}

float ParticleSystem::Random01() {
    // xorshift32: cheap, and apart from the game's own random source.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ >> 8) / float(1u << 24);
}

void ParticleSystem::Spawn() {
    if (alive_ >= int(particles_.size())) return;
    Particle& p = particles_[size_t(alive_++)];
    const Vec3 at = transform().position();
    p.position = {at.x + (Random01() * 2.0f - 1.0f) * box.x, at.y + (Random01() * 2.0f - 1.0f) * box.y,
                  at.z + (Random01() * 2.0f - 1.0f) * box.z};
    p.velocity = {velocityMin.x + (velocityMax.x - velocityMin.x) * Random01(),
                  velocityMin.y + (velocityMax.y - velocityMin.y) * Random01()};
    p.age = 0.0f;
    p.life = std::max(lifetime * (0.8f + 0.4f * Random01()), 0.01f);
    const float t = Random01();
    p.color = {std::uint8_t(color.r + (color2.r - color.r) * t), std::uint8_t(color.g + (color2.g - color.g) * t),
               std::uint8_t(color.b + (color2.b - color.b) * t), std::uint8_t(color.a + (color2.a - color.a) * t)};
}

void ParticleSystem::Emit(int n) {
    for (int i = 0; i < n; ++i) Spawn();
}

void ParticleSystem::Clear() {
    alive_ = 0;
    pending_ = 0.0f;
}

void ParticleSystem::Update() { Step(gameObject().world().time().deltaTime); }

void ParticleSystem::Step(float dt) {
    if (dt <= 0.0f || particles_.empty()) return;
    for (int i = 0; i < alive_;) {
        Particle& p = particles_[size_t(i)];
        p.age += dt;
        if (p.age >= p.life) {
            p = particles_[size_t(--alive_)];  // the last alive one takes the slot
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
        ++i;
    }
    if (!emitting) {
        pending_ = 0.0f;
        return;
    }
    pending_ += std::max(rate, 0.0f) * dt;
    // A hair over counts: fifty steps of 0.02 s add up to a little under 1 s in floats.
    const int n = int(pending_ + 1e-4f);
    pending_ -= float(n);
    Emit(n);
}

void ParticleSystem::Draw(DrawList& list, const CameraView&) {
    if (alive_ == 0) return;
    const float hw = 0.5f * size.x, hh = 0.5f * size.y;
    for (int i = 0; i < alive_; ++i) {
        const Particle& p = particles_[size_t(i)];
        const float left = 1.0f - p.age / p.life;
        const float a = fadeOut > 0.0f ? std::clamp(left / fadeOut, 0.0f, 1.0f) : 1.0f;
        const Color c = p.color.WithAlphaF(a * float(p.color.a) / 255.0f);
        Vec2 along{0.0f, 1.0f};
        if (stretch) {
            const float v = p.velocity.Length();
            if (v > 1e-3f) along = {p.velocity.x / v, p.velocity.y / v};
        }
        const Vec2 across{along.y, -along.x};
        const Vec3 o = p.position;
        Vertex* q = &verts_[size_t(i) * 4];
        q[0] = {{o.x - across.x * hw - along.x * hh, o.y - across.y * hw - along.y * hh, o.z}, c, {0, 0}};
        q[1] = {{o.x - across.x * hw + along.x * hh, o.y - across.y * hw + along.y * hh, o.z}, c, {0, 1}};
        q[2] = {{o.x + across.x * hw + along.x * hh, o.y + across.y * hw + along.y * hh, o.z}, c, {1, 1}};
        q[3] = {{o.x + across.x * hw - along.x * hh, o.y + across.y * hw - along.y * hh, o.z}, c, {1, 0}};
    }
    list.Add(std::span<const Vertex>(verts_.data(), size_t(alive_) * 4),
             std::span<const std::uint32_t>(indices_.data(), size_t(alive_) * 6), Mat4::Identity(), material.MainTexture(),
             material.Tint(), false, sortingLayer, Options());
}

} // namespace eng

using eng::ParticleSystem;
CREST_COMPONENT(ParticleSystem) {
    eng::DescribeRendererFields(t);
    t.Field("emitting", &ParticleSystem::emitting);
    t.Field("rate", &ParticleSystem::rate, eng::FieldLimits{0, 100000});
    t.Field("maxParticles", &ParticleSystem::maxParticles, eng::FieldLimits{1, 20000});
    t.Field("lifetime", &ParticleSystem::lifetime, eng::FieldLimits{0.01, 60});
    t.Field("size", &ParticleSystem::size);
    t.Field("velocityMin", &ParticleSystem::velocityMin);
    t.Field("velocityMax", &ParticleSystem::velocityMax);
    t.Field("gravity", &ParticleSystem::gravity);
    t.Field("box", &ParticleSystem::box);
    t.Field("color", &ParticleSystem::color);
    t.Field("color2", &ParticleSystem::color2);
    t.Field("stretch", &ParticleSystem::stretch);
    t.Field("fadeOut", &ParticleSystem::fadeOut);
    t.Field("seed", &ParticleSystem::seed);
    t.Op("Emit", &ParticleSystem::Emit);
    t.Op("Clear", &ParticleSystem::Clear);
}
