#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/render/Renderer.h"

namespace eng {

// Small particles in world space (rain, snow, confetti, debris dust, sprays):
// while `emitting` it releases `rate` particles a second from a box around its
// object, each with a velocity drawn between `velocityMin` and `velocityMax`,
// pulled by `gravity`, living `lifetime` seconds. Particles are flat quads in
// the side-view plane; with `stretch` each is drawn as a streak along its
// velocity. The pool and the vertex arrays are made once, for `maxParticles`:
// nothing is allocated per frame. It keeps its own random sequence, so
// effects never change the game's random draws.
class ParticleSystem : public Renderer {
public:
    bool emitting = true;
    float rate = 50.0f;        // particles per second while emitting
    int maxParticles = 500;    // pool size; new particles wait for a free slot
    float lifetime = 2.0f;     // seconds
    Vec2 size{0.1f, 0.1f};     // width and height (streak length with `stretch`), metres
    Vec2 velocityMin{0.0f, 0.0f};
    Vec2 velocityMax{0.0f, 0.0f};
    float gravity = 0.0f;      // m/s² downwards
    Vec3 box{0.0f, 0.0f, 0.0f};  // half extents of the emission box around the object
    Color color = Color::White();
    Color color2 = Color::White();  // each particle's colour is between color and color2
    bool stretch = false;
    float fadeOut = 0.3f;      // share of the lifetime over which a particle fades
    int seed = 1;

    ParticleSystem();
    void Awake() override;
    void Update() override;
    void Draw(DrawList& list, const CameraView& camera) override;

    // Releases n particles at once (bursts: confetti, debris).
    void Emit(int n);
    void Clear();
    int aliveCount() const { return alive_; }
    // Position and velocity of alive particle i (0 <= i < aliveCount()).
    Vec3 positionOf(int i) const { return particles_[size_t(i)].position; }
    Vec2 velocityOf(int i) const { return particles_[size_t(i)].velocity; }
    // Advances the particles by dt seconds (Update does it with the frame time).
    void Step(float dt);

private:
    struct Particle {
        Vec3 position;
        Vec2 velocity;
        float age = 0.0f;
        float life = 1.0f;
        Color color;
    };
    float Random01();
    void Spawn();

    std::vector<Particle> particles_;  // the first alive_ are alive
    std::vector<Vertex> verts_;
    std::vector<std::uint32_t> indices_;
    int alive_ = 0;
    float pending_ = 0.0f;
    std::uint32_t state_ = 1;
};

} // namespace eng
