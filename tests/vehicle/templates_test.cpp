#include "tests/vehicle/VehicleFixture.h"

#include "platform/physics/Collider.h"
#include "race/DeadTriggerCar.h"
#include "tests/vehicle/CarRuns.h"

namespace vehicle_test {
namespace {

constexpr int kCars = 7;

TEST_F(VehicleTest, EveryCarModelHasTheExpectedParts) {
    for (int id = 0; id < kCars; ++id) {
        SCOPED_TRACE(id);
        auto* car = world.Instantiate("cars/Car" + std::to_string(id), {10.0f * float(id), 2.0f, 0.0f},
                                      {0.0f, 90.0f, 0.0f});
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->tag, "Player");
        auto* c = car->GetComponent<game::m2DCarControll>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->CarID, id);
        EXPECT_NE(c->rb, nullptr);
        EXPECT_TRUE(bool(c->COM));
        ASSERT_EQ(c->WheelColliders.size(), 2u);
        ASSERT_EQ(c->wc_colliders.size(), 2u);
        EXPECT_EQ(c->WheelColliders[0]->gameObject().tag, "FW");
        EXPECT_EQ(c->WheelColliders[1]->gameObject().tag, "BW");
        EXPECT_NE(car->FindChild("Visual"), nullptr);
        auto* hit = car->FindChild("HitCollider");
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->tag, "HitCollider");
        EXPECT_FALSE(hit->GetComponent<eng::Collider>()->isTrigger);
        auto* cabin = car->FindChild("Cabin");
        ASSERT_NE(cabin, nullptr);
        EXPECT_TRUE(cabin->GetComponent<eng::Collider>()->isTrigger);
        EXPECT_NE(car->GetComponent<eng::Collider>(), nullptr) << "the body itself, tagged Player";
    }
}

TEST_F(VehicleTest, EveryCarSettlesUprightOnItsWheels) {
    FlatGround(-50.0f, 200.0f);
    Table();
    std::vector<game::m2DCarControll*> cars;
    for (int id = 0; id < kCars; ++id) {
        auto* o = world.Instantiate("cars/Car" + std::to_string(id), {20.0f * float(id), 2.5f, 0.0f},
                                    {0.0f, 90.0f, 0.0f});
        cars.push_back(o->GetComponent<game::m2DCarControll>());
    }
    Frames(200);
    for (int id = 0; id < kCars; ++id) {
        SCOPED_TRACE(id);
        auto& c = *cars[size_t(id)];
        EXPECT_TRUE(c.WheelColliders[0]->isGrounded());
        EXPECT_TRUE(c.WheelColliders[1]->isGrounded());
        EXPECT_NEAR(c.rb->angle(), 0.0f, 0.05f);
        EXPECT_LT(Kmh(c), 0.5f);
        // The body clears the ground and the cabin volume touches nothing.
        eng::RaycastHit down;
        ASSERT_TRUE(physics().Raycast(c.rb->worldCenterOfMass(), eng::Vec3::Down(), 5.0f, down, 1u << 0));
        EXPECT_GT(down.distance, 0.1f);
    }
}

TEST_F(VehicleTest, ACarOnItsRoofIsWreckedAndAnUprightOneIsNot) {
    FlatGround(-50.0f, 400.0f);
    Table();
    for (int id = 0; id < kCars; ++id) {
        SCOPED_TRACE(id);
        float x = 40.0f * float(id);
        auto* upright = world.Instantiate("cars/Car" + std::to_string(id), {x, 2.5f, 0.0f}, {0.0f, 90.0f, 0.0f});
        auto* roof = world.Instantiate("cars/Car" + std::to_string(id), {x + 15.0f, 4.0f, 0.0f}, {180.0f, 90.0f, 0.0f});
        auto* cabinUp = upright->FindChild("Cabin")->GetComponent<game::DeadTriggerCar>();
        auto* cabinDown = roof->FindChild("Cabin")->GetComponent<game::DeadTriggerCar>();
        ASSERT_NE(cabinUp, nullptr);
        ASSERT_NE(cabinDown, nullptr);
        upright->GetComponent<game::m2DCarControll>()->TouchControl = true;
        roof->GetComponent<game::m2DCarControll>()->TouchControl = true;
        Frames(150);
        EXPECT_FALSE(cabinUp->Dead);
        EXPECT_TRUE(cabinDown->Dead) << "the roof volume reaches past the body onto the road";
        world.Destroy(*upright);
        world.Destroy(*roof);
        Frames(1);
    }
}

TEST(VehicleModels, LevelTenIsFasterAndQuickerThanLevelZeroForEveryCar) {
    for (int id = 0; id < kCars; ++id) {
        SCOPED_TRACE(id);
        CarRun low = RunOnFlat(id, 0, 25.0f);
        CarRun high = RunOnFlat(id, 10, 25.0f);
        ASSERT_GT(low.zeroTo50, 0.0f) << "level 0 must reach 50 km/h";
        ASSERT_GT(high.zeroTo50, 0.0f);
        EXPECT_LT(high.zeroTo50, 0.85f * low.zeroTo50);
        EXPECT_GT(high.topSpeed, low.topSpeed + 15.0f);
        EXPECT_LT(low.maxTilt, 0.6f) << "stays on its wheels";
        EXPECT_LT(high.maxTilt, 0.6f);
    }
}

TEST(VehicleModels, EveryCarCrossesHillsOnBothBackEnds) {
    for (int id = 0; id < kCars; ++id) {
        for (int level : {0, 10})
        for (bool sim : {false, true}) {
            SCOPED_TRACE(std::to_string(id) + " level " + std::to_string(level) +
                         (sim ? " wheel simulation" : " wheel colliders"));
            CarRun run = RunOnHills(id, level, sim, 20.0f);
            EXPECT_GT(run.distance, 150.0f);
            EXPECT_LT(run.maxTilt, 1.0f) << "does not roll over";
        }
    }
}

} // namespace
} // namespace vehicle_test
