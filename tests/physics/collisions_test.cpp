#include <cmath>

#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, CollisionCarriesTheApproachSpeedToBothSides) {
    struct Case {
        const char* name;
        eng::Vec3 start;
        eng::Vec3 velocity;
        float expectedSpeed; // at contact
    };
    const Case cases[] = {
        {"dropped 5 m", {-3.0f, 5.2f, 0.0f}, {}, std::sqrt(2.0f * 9.81f * 5.0f)},
        {"thrown sideways at a wall", {-3.0f, 1.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World w;
        auto& physics = w.System<eng::PhysicsWorld>();
        physics.SetGravity({0.0f, -9.81f});
        auto& ground = w.CreateObject("Ground");
        auto& edge = ground.AddComponent<eng::EdgeCollider>();
        edge.points = {{-10.0f, 0.0f}, {10.0f, 0.0f}};
        auto& groundEars = ground.AddComponent<Listener>();
        auto& wall = w.CreateObject("Wall");
        wall.transform().localPosition = {0.5f, 5.0f, 0.0f};
        wall.AddComponent<eng::BoxCollider>().size = {1.0f, 10.0f};
        auto& wallEars = wall.AddComponent<Listener>();
        auto& ball = w.CreateObject("Ball");
        ball.transform().localPosition = c.start;
        auto& rb = ball.AddComponent<eng::Rigidbody>();
        rb.mass = 2.0f;
        ball.AddComponent<eng::CircleCollider>().radius = 0.2f;
        auto& ballEars = ball.AddComponent<Listener>();
        if (c.velocity.x != 0.0f) rb.gravityScale = 0.0f;
        rb.SetVelocity(c.velocity);
        for (int i = 0; i < 150; ++i) w.Frame(eng::Time::fixedDeltaTime);

        ASSERT_EQ(ballEars.collisions.size(), 1u);
        const eng::Collision& hit = ballEars.collisions[0];
        Listener& other = c.velocity.x != 0.0f ? wallEars : groundEars;
        ASSERT_EQ(other.collisions.size(), 1u);
        const eng::Collision& seen = other.collisions[0];
        // Within the last step's worth of gravity.
        EXPECT_NEAR(hit.relativeSpeed, c.expectedSpeed, 9.81f * 0.02f + 0.01f);
        EXPECT_FLOAT_EQ(hit.relativeSpeed, seen.relativeSpeed);
        EXPECT_FLOAT_EQ(hit.relativeSpeed, hit.relativeVelocity.Length());
        // Each side hears of the other, with the normal pointing at itself.
        EXPECT_EQ(hit.gameObject, c.velocity.x != 0.0f ? &wall : &ground);
        EXPECT_EQ(seen.gameObject, &ball);
        EXPECT_EQ(seen.rigidbody, &rb);
        EXPECT_EQ(hit.rigidbody, nullptr);
        eng::Vec3 towardBall = c.velocity.x != 0.0f ? eng::Vec3{-1, 0, 0} : eng::Vec3{0, 1, 0};
        EXPECT_GT(eng::Dot(hit.normal, towardBall), 0.99f);
        EXPECT_LT(eng::Dot(seen.normal, towardBall), -0.99f);
        // From the ball's side the ground comes at it against its motion.
        eng::Vec3 motion = c.velocity.x != 0.0f ? eng::Vec3{1, 0, 0} : eng::Vec3{0, -1, 0};
        EXPECT_LT(eng::Dot(hit.relativeVelocity, motion), 0.0f);
    }
}

TEST_F(PhysicsTest, RollingAlongAChainIsOneCollision) {
    // Box2D makes a contact per edge of the chain; the game hears of one touch.
    std::vector<eng::Vec2> points;
    for (int i = -20; i <= 20; ++i) points.push_back({float(i) * 0.5f, 0.0f});
    Ground(points);
    auto& ball = Ball("Ball", {-8.0f, 0.25f, 0.0f}, 0.2f, 1.0f);
    auto& ears = ball.AddComponent<Listener>();
    ball.GetComponent<eng::Rigidbody>()->SetVelocity({4.0f, 0.0f, 0.0f});
    Steps(200);
    EXPECT_GT(ball.transform().position().x, 0.0f);
    EXPECT_EQ(ears.Count("collision"), 1);
}

} // namespace
} // namespace physics_test
