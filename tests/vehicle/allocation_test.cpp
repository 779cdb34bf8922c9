// The car's frame and physics-step rules run all race long; once the race
// runs they must not touch the heap. This program's operator new counts.
#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/vehicle/VehicleFixture.h"

#include "tests/support/CountingNew.h"

using test_support::gAllocations;

namespace vehicle_test {
namespace {

TEST_F(VehicleTest, DrivingDoesNotAllocate) {
    HillyGround(3000.0f);
    auto& finish = Finish();
    auto& car = Spawn(0);
    car.TouchControl = false;
    game::DrivingAxes::SetReader([](std::string_view axis) { return axis == "Vertical" ? 1.0f : 0.3f; });
    Frames(150);
    const long before = gAllocations.load();
    for (int i = 0; i < 400; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_EQ(gAllocations.load() - before, 0);
    EXPECT_GT(car.rb->position().x, 40.0f);
    finish.StopEverithing = true; // the braking car too
    for (int i = 0; i < 200; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_EQ(gAllocations.load() - before, 0);
}

} // namespace
} // namespace vehicle_test
