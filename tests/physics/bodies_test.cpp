#include <cmath>
#include <functional>

#include "platform/math/Mathf.h"
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, KinematicBodiesKeepTheirVelocityAndPushDynamicOnes) {
    auto& pusher = Box("Pusher", {-3.0f, 0.5f, 0.0f}, {1.0f, 1.0f}, 50.0f);
    auto& rb = *pusher.GetComponent<eng::Rigidbody>();
    rb.isKinematic = true;
    rb.SetVelocity({2.0f, 0.0f, 0.0f});
    FlatGround();
    auto& crate = Box("Crate", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f}, 5.0f);
    Steps(100); // 2 s
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-5f) << "no gravity on a kinematic body";
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-5f);
    EXPECT_GT(crate.transform().position().x, 1.9f) << "pushed along ahead of it";
}

TEST_F(PhysicsTest, RestingBodiesFallAsleepAndWakeWhenTouched) {
    FlatGround();
    auto& crate = Box("Crate", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f}, 5.0f);
    auto& rb = *crate.GetComponent<eng::Rigidbody>();
    Steps(100);
    EXPECT_TRUE(rb.IsSleeping());
    rb.WakeUp();
    EXPECT_FALSE(rb.IsSleeping());
    Steps(100);
    EXPECT_TRUE(rb.IsSleeping());
    // A sleeping body put to sleep in the air stays there until something wakes it.
    auto& hung = Box("Hung", {5.0f, 3.0f, 0.0f}, {1.0f, 1.0f}, 5.0f);
    auto& hrb = *hung.GetComponent<eng::Rigidbody>();
    Steps(1);
    hrb.SetVelocity({});
    hrb.Sleep();
    Steps(20);
    EXPECT_TRUE(hrb.IsSleeping());
    float y = hung.transform().position().y;
    Ball("Drop", {5.0f, 5.0f, 0.0f}, 0.2f, 1.0f);
    Steps(60);
    EXPECT_LT(hung.transform().position().y, y - 1.0f) << "the falling ball woke it";
}

TEST_F(PhysicsTest, RotationMapsOntoWorldZForObjectsTurnedAlongTheTrack) {
    // A car-like body standing at yaw 90 tips about world z; its Euler x reads
    // minus the body angle.
    auto& body = Box("Body", {0.0f, 5.0f, 0.0f}, {2.0f, 0.5f}, 10.0f);
    body.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    auto& rb = *body.GetComponent<eng::Rigidbody>();
    rb.gravityScale = 0.0f;
    Steps(1);
    rb.SetAngularVelocity(0.5f);
    Steps(25); // 0.5 s
    float theta = rb.angle();
    EXPECT_NEAR(theta, 0.25f, 1e-2f);
    eng::Vec3 e = body.transform().eulerAngles();
    EXPECT_NEAR(eng::Mathf::WrapAngle180(e.x), -theta * eng::Mathf::Rad2Deg, 1e-2f);
    EXPECT_NEAR(e.y, 90.0f, 1e-2f);
    EXPECT_NEAR(eng::Mathf::WrapAngle180(e.z), 0.0f, 1e-2f);
    // Forward (local z) tips up with a positive angle.
    eng::Vec3 f = body.transform().forward();
    EXPECT_NEAR(f.x, std::cos(theta), 1e-3f);
    EXPECT_NEAR(f.y, std::sin(theta), 1e-3f);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBody) {
    auto& crate = Box("Crate", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, 5.0f);
    auto& rb = *crate.GetComponent<eng::Rigidbody>();
    rb.gravityScale = 0.0f;
    Steps(1);
    crate.transform().localPosition = {20.0f, 3.0f, 0.5f};
    crate.transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    Steps(1);
    EXPECT_NEAR(rb.position().x, 20.0f, 1e-4f);
    EXPECT_NEAR(rb.angle(), 30.0f * eng::Mathf::Deg2Rad, 1e-4f);
    EXPECT_FLOAT_EQ(crate.transform().position().z, 0.5f) << "depth is the object's own";
    rb.SetPosition({-4.0f, 1.0f, 0.0f});
    EXPECT_FLOAT_EQ(crate.transform().position().z, 0.0f);
    eng::RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(eng::Vec2{-10.0f, 1.0f}, eng::Vec2{1.0f, 0.0f}, 20.0f, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &crate);
}

TEST_F(PhysicsTest, StaticCollidersFollowEveryAncestorThatMoves) {
    auto& holder = world.CreateObject("Holder");
    auto& arm = world.CreateObject("Arm", &holder.transform());
    arm.transform().localPosition = {2.0f, 0.0f, 0.0f};
    auto& post = world.CreateObject("Post", &arm.transform());
    post.AddComponent<eng::BoxCollider>().size = {1.0f, 1.0f};
    Steps(1);
    auto at = [&](eng::Vec2 p) { return physics().OverlapPoint(p) == post.GetComponent<eng::Collider>(); };
    ASSERT_TRUE(at({2.0f, 0.0f}));
    struct Move {
        const char* what;
        std::function<void()> change;
        eng::Vec2 expect;
    };
    const Move moves[] = {
        {"the top moves", [&] { holder.transform().localPosition = {10.0f, 0.0f, 0.0f}; }, {12.0f, 0.0f}},
        {"the middle moves", [&] { arm.transform().localPosition = {0.0f, 5.0f, 0.0f}; }, {10.0f, 5.0f}},
        {"the top grows", [&] { holder.transform().localScale = {2.0f, 2.0f, 1.0f}; }, {10.0f, 10.0f}},
        {"the top turns", [&] { holder.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f}); }, {0.0f, 0.0f}},
        {"it changes parent", [&] { post.transform().SetParent(&holder.transform(), false); }, {10.0f, 0.0f}},
        {"nothing changes", [] {}, {10.0f, 0.0f}},
        {"it moves itself", [&] { post.transform().localPosition = {-3.0f, 1.0f, 0.0f}; }, {8.0f, -6.0f}},
    };
    for (const Move& m : moves) {
        m.change();
        Steps(1);
        EXPECT_TRUE(at(m.expect)) << m.what;
    }
    EXPECT_FALSE(at({10.0f, 0.0f})) << "the body left its old place";
}

TEST_F(PhysicsTest, MassAndCentreOfMassAreTheBodysWhateverTheShapes) {
    auto& o = Box("Body", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f}, 800.0f);
    auto& child = world.CreateObject("Cabin", &o.transform());
    child.transform().localPosition = {0.0f, 1.0f, 0.0f};
    child.AddComponent<eng::BoxCollider>().size = {2.0f, 1.0f};
    auto& rb = *o.GetComponent<eng::Rigidbody>();
    rb.gravityScale = 0.0f;
    Steps(1);
    ASSERT_NE(rb.body(), nullptr);
    EXPECT_NEAR(rb.body()->GetMass(), 800.0f, 1e-2f);
    // The shapes' centroid: 4 m2 at y 0 and 2 m2 at y 1.
    EXPECT_NEAR(rb.localCenterOfMass().y, 1.0f / 3.0f, 1e-4f);
    rb.SetCenterOfMass({0.5f, -0.2f, 0.0f});
    EXPECT_NEAR(rb.body()->GetLocalCenter().x, 0.5f, 1e-5f);
    EXPECT_NEAR(rb.body()->GetLocalCenter().y, -0.2f, 1e-5f);
    rb.mass = 1200.0f;
    Steps(1);
    EXPECT_NEAR(rb.body()->GetMass(), 1200.0f, 1e-2f);
    EXPECT_NEAR(rb.body()->GetLocalCenter().x, 0.5f, 1e-5f);
    // A push at the centre of mass does not turn it.
    rb.AddForceAtPosition({0.0f, 1200.0f, 0.0f}, rb.worldCenterOfMass());
    Steps(1);
    EXPECT_NEAR(rb.velocity().y, 0.02f, 1e-5f);
    EXPECT_NEAR(rb.angularVelocity(), 0.0f, 1e-6f);
    rb.AddTorque(100.0f);
    Steps(1);
    EXPECT_GT(rb.angularVelocity(), 0.0f);
    // A rigidbody that goes leaves its shapes static where they were.
    rb.SetEnabled(false);
    EXPECT_EQ(rb.body(), nullptr);
    Steps(1);
    EXPECT_TRUE(child.GetComponent<eng::Collider>()->attached());
    EXPECT_EQ(child.GetComponent<eng::Collider>()->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, DestroyedObjectsLeaveNoBodiesBehind) {
    FlatGround();
    auto& crate = Box("Crate", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f}, 5.0f);
    auto& trigger = Box("Zone", {3.0f, 0.5f, 0.0f}, {1.0f, 1.0f}, 0.0f, false);
    trigger.GetComponent<eng::Collider>()->isTrigger = true;
    Steps(2);
    int before = physics().box2d().GetBodyCount();
    EXPECT_EQ(before, 3);
    world.Destroy(crate);
    world.Destroy(trigger);
    Steps(2);
    EXPECT_EQ(physics().box2d().GetBodyCount(), 1);
}

} // namespace
} // namespace physics_test
