// Gate debris: the one kick it gets when it comes loose, and its shrinking away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "progression/DestrGatesCount.h"
#include "progression/ScaleOverTime.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(ScaleOverTime, KickFollowsTheGatesDirection) {
    struct Case { float d; };
    for (const Case& c : {Case{1.0f}, Case{2.5f}, Case{-1.0f}, Case{0.0f}}) {
        SCOPED_TRACE(c.d);
        eng::Random random;
        float lowX = 1e9f, highX = -1e9f, lowY = 1e9f, highY = -1e9f, lowZ = 1e9f, highZ = -1e9f;
        for (int i = 0; i < 2000; ++i) {
            const eng::Vec3 k = game::ScaleOverTime::Impulse(c.d, random);
            EXPECT_EQ(k.y, std::round(k.y));
            EXPECT_EQ(k.z, std::round(k.z));
            lowX = std::min(lowX, k.x), highX = std::max(highX, k.x);
            lowY = std::min(lowY, k.y), highY = std::max(highY, k.y);
            lowZ = std::min(lowZ, k.z), highZ = std::max(highZ, k.z);
        }
        EXPECT_GE(lowX, std::min(5.0f * c.d, 10.0f * c.d));
        EXPECT_LE(highX, std::max(5.0f * c.d, 10.0f * c.d));
        EXPECT_EQ(lowY, -5.0f);
        EXPECT_EQ(highY, 4.0f);
        EXPECT_EQ(lowZ, -5.0f);
        EXPECT_EQ(highZ, 4.0f);
    }
}

TEST(ScaleOverTime, OnlyALoosePieceIsKickedThenShrinksAwayAfterItsTime) {
    struct Case { bool loose; bool gone; };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.loose);
        eng::World world;
        world.System<eng::PhysicsWorld>().SetGravity({0.0f, 0.0f});
        eng::GameObject& gate = world.CreateObject("Gate");
        gate.AddComponent<game::DestrGatesCount>().direction = 2.0f;
        eng::GameObject& bar = world.CreateObject("Bar", &gate.transform());
        bar.AddComponent<eng::BoxCollider>();
        auto& body = bar.AddComponent<eng::Rigidbody>();
        body.mass = 2.0f;
        body.isKinematic = !c.loose;
        auto& piece = bar.AddComponent<game::ScaleOverTime>();
        world.Frame(kFrame);
        world.Frame(kFrame);
        EXPECT_EQ(piece.addforce, c.loose);
        if (c.loose) {
            // Kick of 10..20 N s along x on 2 kg.
            EXPECT_GE(body.velocity().x, 5.0f - 1e-3f);
            EXPECT_LE(body.velocity().x, 10.0f + 1e-3f);
        }
        for (int i = 0; i < 60 * 5 - 10; ++i) world.Frame(kFrame);
        ASSERT_NE(world.Find("Bar"), nullptr);
        EXPECT_FLOAT_EQ(bar.transform().localScale.x, 1.0f);  // still lying at full size
        float last = 1.0f;
        for (int i = 0; i < 60 * 8 && world.Find("Bar"); ++i) {
            world.Frame(kFrame);
            if (!world.Find("Bar")) break;
            EXPECT_LE(bar.transform().localScale.x, last);
            last = bar.transform().localScale.x;
        }
        EXPECT_EQ(world.Find("Bar") == nullptr, c.gone);
        if (c.gone) {
            EXPECT_LE(last, 0.02f);  // it went only once nearly vanished
        }
        EXPECT_NE(world.Find("Gate"), nullptr);
    }
}

} // namespace
