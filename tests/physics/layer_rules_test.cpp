// Which layers meet, and from when a change to the rules holds.
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// A layer rule takes effect from the next step however it was reached; a rule
// set again as it stands, or set and undone before the step, changes nothing.
TEST_F(PhysicsTest, LayerRulesHoldFromTheNextStep) {
    constexpr int kBallLayer = 10;
    struct Case {
        const char* name;
        std::vector<bool> rules; // ball layer against the ground's, in the order set
        bool fallsThrough;
    };
    const Case cases[] = {
        {"set again as it stands", {true}, false},
        {"turned off", {false}, true},
        {"turned off and on again before the step", {false, true}, false},
        {"turned off twice", {false, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World w;
        auto& physics = w.System<eng::PhysicsWorld>();
        auto& ground = w.CreateObject("Ground").AddComponent<eng::EdgeCollider>();
        ground.points = {{-10.0f, 0.0f}, {10.0f, 0.0f}};
        auto& ball = w.CreateObject("Ball");
        ball.layer = kBallLayer;
        ball.transform().localPosition = {0.0f, 0.5f, 0.0f};
        auto& rb = ball.AddComponent<eng::Rigidbody>();
        rb.mass = 1.0f;
        ball.AddComponent<eng::CircleCollider>().radius = 0.3f;
        for (int i = 0; i < 60; ++i) w.Frame(eng::Time::fixedDeltaTime); // at rest on the ground
        ASSERT_NEAR(ball.transform().position().y, 0.3f, 0.05f);
        for (bool on : c.rules) physics.SetLayerCollision(kBallLayer, 0, on);
        rb.WakeUp(); // a body asleep would hang in the air whatever the rule
        EXPECT_EQ(physics.LayersCollide(kBallLayer, 0), c.rules.back()) << "the rule reads back at once";
        for (int i = 0; i < 60; ++i) w.Frame(eng::Time::fixedDeltaTime);
        EXPECT_EQ(ball.transform().position().y < -1.0f, c.fallsThrough) << ball.transform().position().y;
    }
}

} // namespace
} // namespace physics_test
