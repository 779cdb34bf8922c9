#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class TriggerTest : public PhysicsTest {
protected:
    // A static trigger volume 1 m tall above y = 0, and a ball dropped through it.
    void SetUp() override {
        zone = &world.CreateObject("Zone");
        zone->transform().localPosition = {0.0f, 0.5f, 0.0f};
        auto& box = zone->AddComponent<eng::BoxCollider>();
        box.size = {4.0f, 1.0f};
        box.isTrigger = true;
        zoneListener = &zone->AddComponent<Listener>();
        ball = &Ball("Ball", {0.0f, 3.0f, 0.0f}, 0.2f, 1.0f);
        ballListener = &ball->AddComponent<Listener>();
    }
    eng::GameObject* zone = nullptr;
    eng::GameObject* ball = nullptr;
    Listener* zoneListener = nullptr;
    Listener* ballListener = nullptr;
};

TEST_F(TriggerTest, EnterStayExitReachBothObjectsInOrder) {
    Steps(200);
    for (Listener* l : {zoneListener, ballListener}) {
        ASSERT_FALSE(l->log.empty());
        EXPECT_EQ(l->Count("enter"), 1);
        EXPECT_EQ(l->Count("exit"), 1);
        EXPECT_GT(l->Count("stay"), 3);
        EXPECT_EQ(l->log.front().what, "enter");
        EXPECT_EQ(l->log.back().what, "exit");
        EXPECT_EQ(l->Count("collision"), 0) << "a trigger never collides";
    }
    EXPECT_EQ(zoneListener->log.front().other, ball->GetComponent<eng::Collider>());
    EXPECT_EQ(ballListener->log.front().other, zone->GetComponent<eng::Collider>());
    // Stay is told in the step of the enter too, and in every step until the exit.
    const auto& log = zoneListener->log;
    EXPECT_EQ(log[1].what, "stay");
    EXPECT_EQ(log[1].step, log[0].step);
    long long firstStay = log[1].step;
    long long exitStep = log.back().step;
    EXPECT_EQ(zoneListener->Count("stay"), int(exitStep - firstStay));
    // The ball fell through: a trigger does not hold anything up.
    EXPECT_LT(ball->transform().position().y, -1.0f);
}

TEST_F(TriggerTest, DisablingTheVolumeEndsTheOverlapAtTheNextStep) {
    while (zoneListener->Count("enter") == 0) Steps(1);
    zone->GetComponent<eng::BoxCollider>()->SetEnabled(false);
    ball->GetComponent<eng::Rigidbody>()->gravityScale = 0.0f; // hold it where the zone was
    ball->GetComponent<eng::Rigidbody>()->SetVelocity({});
    Steps(1);
    EXPECT_EQ(ballListener->Count("exit"), 1);
    int stays = ballListener->Count("stay");
    Steps(5);
    EXPECT_EQ(ballListener->Count("stay"), stays);
    // Enabled again: a new overlap begins.
    zone->GetComponent<eng::BoxCollider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(ballListener->Count("enter"), 2);
}

TEST_F(TriggerTest, DestroyingAnObjectInsideTheVolumeIsQuiet) {
    while (zoneListener->Count("enter") == 0) Steps(1);
    world.Destroy(*ball);
    Steps(3);
    EXPECT_EQ(zoneListener->Count("exit"), 0) << "nothing is told about a collider that is gone";
    int stays = zoneListener->Count("stay");
    Steps(3);
    EXPECT_EQ(zoneListener->Count("stay"), stays);
}

TEST_F(TriggerTest, ATriggerTurnedSolidAtRunTimeHoldsTheBall) {
    zone->GetComponent<eng::BoxCollider>()->isTrigger = false;
    Steps(150);
    EXPECT_NEAR(ball->transform().position().y, 1.2f, 0.05f);
    EXPECT_EQ(ballListener->Count("collision"), 1);
    EXPECT_EQ(ballListener->Count("enter"), 0);
}

TEST_F(PhysicsTest, ChildTriggerOfABodyMovesWithItAndLayersKeepItApart) {
    // A cabin volume on a falling body meets the ground; a second cabin on a
    // layer that the matrix keeps from the ground layer never does.
    FlatGround();
    auto make = [&](const char* name, float x, int layer) -> Listener& {
        auto& body = Box(name, {x, 2.0f, 0.0f}, {1.0f, 0.4f}, 10.0f);
        auto& cabin = world.CreateObject("Cabin", &body.transform());
        cabin.layer = layer;
        cabin.transform().localPosition = {0.0f, 0.0f, 0.0f};
        auto& c = cabin.AddComponent<eng::BoxCollider>();
        c.size = {0.8f, 0.8f}; // pokes out below the solid body
        c.isTrigger = true;
        return cabin.AddComponent<Listener>();
    };
    Listener& seen = make("A", 0.0f, 9);
    Listener& apart = make("B", 5.0f, 10);
    physics().SetLayerCollision(10, 0, false);
    EXPECT_FALSE(physics().LayersCollide(0, 10));
    EXPECT_TRUE(physics().LayersCollide(9, 0));
    Steps(100);
    EXPECT_EQ(seen.Count("enter"), 1);
    EXPECT_GT(seen.Count("stay"), 10);
    EXPECT_EQ(apart.Count("enter"), 0);
}

} // namespace
} // namespace physics_test
