// The activity window: far static triggers wait without shapes and get them
// back as the focus comes near.
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class ActivityWindowTest : public PhysicsTest {
protected:
    eng::BoxCollider& Trigger(float x, float width = 2.0f) {
        auto& o = world.CreateObject("Trigger");
        o.transform().localPosition = {x, 1.0f, 0.0f};
        auto& b = o.AddComponent<eng::BoxCollider>();
        b.size = {width, 2.0f};
        b.isTrigger = true;
        return b;
    }
    eng::GameObject& Focus(float x) {
        focus = &world.CreateObject("Focus");
        focus->transform().localPosition = {x, 1.0f, 0.0f};
        return *focus;
    }
    void MoveFocus(float x) { focus->transform().localPosition = {x, 1.0f, 0.0f}; }
    eng::GameObject* focus = nullptr;
};

TEST_F(ActivityWindowTest, FarTriggersGetShapesAsTheFocusComesAndLoseThemBehindIt) {
    auto& start = Trigger(0.0f);
    auto& ahead = Trigger(200.0f);
    auto& farAhead = Trigger(400.0f);
    auto& wide = Trigger(700.0f, 100.0f); // too long to wait: met anywhere along it
    auto& solid = Trigger(300.0f);
    solid.isTrigger = false;
    Steps(1);
    EXPECT_TRUE(ahead.attached()) << "no focus, no window";

    physics().SetActivityFocus(&Focus(0.0f));
    Steps(1);
    EXPECT_TRUE(start.attached());
    EXPECT_FALSE(ahead.attached());
    EXPECT_FALSE(farAhead.attached());
    EXPECT_TRUE(wide.attached());
    EXPECT_TRUE(solid.attached());

    // Driving on at 30 m/s: the trigger ahead has shapes before the focus is
    // near it, and the start loses them once it lies far behind.
    bool aheadBeforeReached = false;
    for (float x = 0.0f; x <= 200.0f; x += 0.6f) {
        MoveFocus(x);
        Steps(1);
        if (x < 195.0f && ahead.attached()) aheadBeforeReached = true;
    }
    EXPECT_TRUE(aheadBeforeReached);
    EXPECT_TRUE(ahead.attached());
    EXPECT_FALSE(start.attached());
    EXPECT_FALSE(farAhead.attached());

    // A waiting trigger switched off stays off; a jump back finds the start.
    farAhead.SetEnabled(false);
    MoveFocus(10.0f);
    Steps(1);
    EXPECT_TRUE(start.attached());
    EXPECT_FALSE(ahead.attached());

    // The focus going away ends the window: every live trigger has its shapes.
    world.Destroy(*focus);
    Steps(1);
    EXPECT_EQ(physics().activityFocus(), nullptr);
    EXPECT_TRUE(ahead.attached());
    EXPECT_TRUE(start.attached());
    EXPECT_FALSE(farAhead.attached());
}

TEST_F(ActivityWindowTest, AFocusInsideATriggerNeverLosesIt) {
    auto& zone = Trigger(50.0f, 20.0f);
    auto& ball = Ball("Ball", {50.0f, 1.0f, 0.0f}, 0.3f, 1.0f);
    ball.GetComponent<eng::Rigidbody>()->gravityScale = 0.0f;
    auto& listener = zone.gameObject().AddComponent<Listener>();
    physics().SetActivityFocus(&ball);
    Steps(3);
    EXPECT_TRUE(zone.attached());
    EXPECT_EQ(listener.Count("enter"), 1);
    EXPECT_EQ(listener.Count("exit"), 0);
}

} // namespace
} // namespace physics_test
