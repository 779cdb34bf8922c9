// A sleeping stack: held frozen, tumbling while the car's hit collider is in
// its volume, frozen again where it is once anything leaves.
#include <gtest/gtest.h>

#include <vector>

#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "world/BreakebleTrigger.h"
#include "world/SleepingOBJ.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(SleepingOBJ, PiecesFreezeFallWhileTheCarIsInsideAndFreezeAgainWhereTheyAre) {
    eng::World world;
    eng::GameObject& volume = world.CreateObject("Stack");
    volume.AddComponent<eng::BoxCollider>().size = {20.0f, 20.0f};
    eng::GameObject& crates = world.CreateObject("Crates", &volume.transform());
    std::vector<eng::Rigidbody*> pieces;
    for (int i = 0; i < 2; ++i) {
        eng::GameObject& crate = world.CreateObject("Crate", &crates.transform());
        crate.transform().localPosition = {float(i) * 1.5f, 5.0f, 0.0f};
        crate.AddComponent<eng::BoxCollider>();
        pieces.push_back(&crate.AddComponent<eng::Rigidbody>());  // dynamic as authored
    }
    auto& sleeping = volume.AddComponent<game::SleepingOBJ>();
    sleeping.MainOBJ = &crates;

    // The car's hit collider, gliding through the volume from the left.
    eng::GameObject& car = world.CreateObject("Car");
    car.tag = "HitCollider";
    car.transform().localPosition = {-15.0f, 0.0f, 0.0f};
    car.AddComponent<eng::BoxCollider>();
    auto& carBody = car.AddComponent<eng::Rigidbody>();
    carBody.gravityScale = 0.0f;
    carBody.SetVelocity({20.0f, 0.0f, 0.0f});

    for (int i = 0; i < 6; ++i) world.Frame(kFrame);
    EXPECT_TRUE(volume.GetComponent<eng::BoxCollider>()->isTrigger);
    ASSERT_FALSE(sleeping.awake());
    for (eng::Rigidbody* p : pieces) {
        EXPECT_TRUE(p->isKinematic);
        EXPECT_FLOAT_EQ(p->position().y, 5.0f);  // held against gravity
        EXPECT_EQ(p->gameObject().layer, game::BreakebleTrigger::kDebrisLayer);  // kept off the car
    }

    int frames = 0;
    while (!sleeping.awake() && frames++ < 120) world.Frame(kFrame);
    ASSERT_TRUE(sleeping.awake()) << "the hit collider never woke the stack";
    while (sleeping.awake() && frames++ < 240) world.Frame(kFrame);
    ASSERT_FALSE(sleeping.awake()) << "leaving the volume never froze the stack";

    std::vector<float> heldAt;
    for (eng::Rigidbody* p : pieces) {
        EXPECT_LT(p->position().y, 4.0f);  // fell while the car was inside
        EXPECT_TRUE(p->isKinematic);
        heldAt.push_back(p->position().y);
    }
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_FLOAT_EQ(pieces[i]->position().y, heldAt[i]);
}

} // namespace
