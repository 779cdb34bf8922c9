// The particle system: emission on and off, rate, velocity ranges, the pool
// limit, and steady frames that allocate nothing.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "platform/World.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawList.h"
#include "platform/render/ParticleSystem.h"

namespace {

struct Emitter {
    eng::World world;
    eng::ParticleSystem* ps = nullptr;
    explicit Emitter(int pool = 100) {
        eng::GameObject& o = world.CreateObject("Rain");
        ps = &o.AddComponent<eng::ParticleSystem>();
        ps->maxParticles = pool;
        ps->Awake();
    }
};

TEST(ParticleSystem, RateReleasesParticlesOnlyWhileEmitting) {
    Emitter e;
    e.ps->rate = 20.0f;
    e.ps->lifetime = 10.0f;
    for (int i = 0; i < 50; ++i) e.ps->Step(0.02f);  // one second
    EXPECT_EQ(e.ps->aliveCount(), 20);
    e.ps->emitting = false;
    for (int i = 0; i < 50; ++i) e.ps->Step(0.02f);
    EXPECT_EQ(e.ps->aliveCount(), 20);
    // Past their lifetime (at most 1.2 of it) all are gone.
    for (int i = 0; i < 50 * 12; ++i) e.ps->Step(0.02f);
    EXPECT_EQ(e.ps->aliveCount(), 0);
}

TEST(ParticleSystem, BurstsStopAtThePoolAndVelocitiesStayInTheirRange) {
    Emitter e(30);
    e.ps->emitting = false;
    e.ps->velocityMin = {-3.0f, 1.0f};
    e.ps->velocityMax = {-1.0f, 2.0f};
    e.ps->Emit(50);
    EXPECT_EQ(e.ps->aliveCount(), 30);
    e.ps->Step(1.0f);
    // Without gravity each moved from the object by its velocity.
    for (int i = 0; i < e.ps->aliveCount(); ++i) {
        const eng::Vec2 v = e.ps->velocityOf(i);
        const eng::Vec3 p = e.ps->positionOf(i);
        EXPECT_GE(v.x, -3.0f);
        EXPECT_LE(v.x, -1.0f);
        EXPECT_GE(v.y, 1.0f);
        EXPECT_LE(v.y, 2.0f);
        EXPECT_NEAR(p.x, v.x, 1e-4f);
        EXPECT_NEAR(p.y, v.y, 1e-4f);
    }
    eng::DrawList list;
    eng::CameraView cam;
    e.ps->Draw(list, cam);
    EXPECT_EQ(list.TriangleCount(), 60u);
}

TEST(ParticleSystem, SteadyFramesDoNotAllocate) {
    Emitter e(400);
    e.ps->rate = 300.0f;
    e.ps->lifetime = 1.0f;
    e.ps->stretch = true;
    e.ps->velocityMin = {-8.0f, -14.0f};
    e.ps->velocityMax = {-4.0f, -10.0f};
    eng::DrawList list;
    eng::CameraView cam;
    auto frame = [&] {
        e.ps->Step(1.0f / 60.0f);
        list.Clear();
        e.ps->Draw(list, cam);
        list.Prepare(cam);
    };
    for (int i = 0; i < 120; ++i) frame();
    alloc_counter::Start();
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(alloc_counter::Stop(), 0);
    EXPECT_GT(e.ps->aliveCount(), 200);
}

} // namespace
