#include "platform/Log.h"
#include "platform/physics/PolygonCollider.h"
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class RaycastTest : public PhysicsTest {
protected:
    // Three walls across a ray going right from the origin: a trigger at x = 1
    // (layer 2), a wall at x = 3 (layer 3) and one at x = 6 (layer 5).
    void SetUp() override {
        auto wall = [&](const char* name, float x, int layer, bool trigger) -> eng::GameObject& {
            auto& o = Box(name, {x, 0.0f, 4.0f}, {0.5f, 4.0f}, 0.0f, false);
            o.layer = layer;
            o.GetComponent<eng::BoxCollider>()->isTrigger = trigger;
            return o;
        };
        trigger = &wall("Trigger", 1.0f, 2, true);
        near = &wall("Near", 3.0f, 3, false);
        far = &wall("Far", 6.0f, 5, false);
    }
    eng::GameObject *trigger = nullptr, *near = nullptr, *far = nullptr;
};

TEST_F(RaycastTest, LayerMasksAndTriggersChooseTheHit) {
    struct Case {
        const char* name;
        std::uint32_t mask;
        bool triggers;
        float maxDistance;
        const char* expected; // null: no hit
        float distance;
    };
    const Case cases[] = {
        {"everything solid", eng::PhysicsWorld::kAllLayers, false, 100.0f, "Near", 2.75f},
        {"triggers too", eng::PhysicsWorld::kAllLayers, true, 100.0f, "Trigger", 0.75f},
        {"near layer masked out", 1u << 5, false, 100.0f, "Far", 5.75f},
        {"only the trigger's layer, no triggers", 1u << 2, false, 100.0f, nullptr, 0.0f},
        {"too short", eng::PhysicsWorld::kAllLayers, false, 2.0f, nullptr, 0.0f},
        {"empty mask", 0u, true, 100.0f, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::RaycastHit hit;
        bool got = physics().Raycast(eng::Vec3{0.0f, 0.0f, -2.0f}, eng::Vec3{1.0f, 0.0f, 0.0f}, c.maxDistance, hit,
                                     c.mask, c.triggers);
        ASSERT_EQ(got, c.expected != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject().name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.point.x, c.distance, 1e-4f);
        EXPECT_FLOAT_EQ(hit.point.z, -2.0f) << "the plane is extruded in depth";
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

TEST_F(RaycastTest, RaysAlongDepthMissAndDownRaysFindTheGround) {
    eng::RaycastHit hit;
    EXPECT_FALSE(physics().Raycast(eng::Vec3{3.0f, 0.0f, -5.0f}, eng::Vec3{0, 0, 1}, 100.0f, hit));
    auto& ground = FlatGround(0.3f);
    ASSERT_TRUE(physics().Raycast(eng::Vec3{10.0f, 4.0f, 1.5f}, eng::Vec3::Down(), 100.0f, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &ground);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(hit.collider->material.dynamicFriction, 0.3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    // Two-sided: from below as well.
    ASSERT_TRUE(physics().Raycast(eng::Vec3{10.0f, -1.0f, 0.0f}, eng::Vec3::Up(), 100.0f, hit));
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-5f);
    EXPECT_EQ(physics().OverlapPoint({3.0f, 1.0f}), near->GetComponent<eng::Collider>());
    EXPECT_EQ(physics().OverlapPoint({3.0f, 1.0f}, 1u << 5), nullptr);
}

TEST_F(PhysicsTest, ScaleAndPlaneFrameShapeTheColliders) {
    // A circle of radius 0.5 on an object scaled 2, and a box on an object
    // standing at yaw 90 whose size runs along its local z.
    auto& ball = world.CreateObject("Ball");
    ball.transform().localPosition = {0.0f, 0.0f, 0.0f};
    ball.transform().localScale = {2.0f, 2.0f, 2.0f};
    ball.AddComponent<eng::CircleCollider>().radius = 0.5f;
    auto& plank = world.CreateObject("Plank");
    plank.transform().localPosition = {10.0f, 0.0f, 0.0f};
    plank.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    plank.transform().localScale = {1.0f, 1.0f, 3.0f};
    plank.AddComponent<eng::BoxCollider>().size = {2.0f, 0.2f};
    eng::RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(eng::Vec2{-5.0f, 0.0f}, eng::Vec2{1.0f, 0.0f}, 20.0f, hit));
    EXPECT_NEAR(hit.point.x, -1.0f, 1e-4f);
    ASSERT_TRUE(physics().Raycast(eng::Vec2{5.0f, 0.0f}, eng::Vec2{1.0f, 0.0f}, 20.0f, hit));
    EXPECT_NEAR(hit.point.x, 7.0f, 1e-4f) << "2 m along local z, scaled 3";
}

TEST_F(PhysicsTest, BadShapesAreRefusedWithoutHarm) {
    eng::Log::SetQuiet(true);
    auto& o = world.CreateObject("Broken");
    o.layer = 42;
    o.AddComponent<eng::PolygonCollider>().points = {{0, 0}, {1, 0}};
    o.AddComponent<eng::PolygonCollider>().points = {{0, 0}, {1, 0}, {2, 0}};
    o.AddComponent<eng::EdgeCollider>().points = {{0, 0}};
    o.AddComponent<eng::CircleCollider>().radius = 0.0f;
    auto& ok = o.AddComponent<eng::PolygonCollider>();
    // Concave: an L shape, cut into triangles.
    ok.points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    Steps(2);
    eng::Log::SetQuiet(false);
    for (auto* p : o.GetComponents<eng::Collider>()) EXPECT_EQ(p->attached(), p == &ok) << p;
    EXPECT_EQ(ok.layer(), 0);
    EXPECT_EQ(physics().OverlapPoint({1.5f, 0.5f}), &ok);
    EXPECT_EQ(physics().OverlapPoint({0.5f, 1.5f}), &ok);
    EXPECT_EQ(physics().OverlapPoint({1.5f, 1.5f}), nullptr) << "the notch stays empty";
}

} // namespace
} // namespace physics_test
