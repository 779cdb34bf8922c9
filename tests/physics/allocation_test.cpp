// The physics step runs 50 times a second; once a scene has settled it must
// not touch the heap. This program's operator new counts its calls to show it.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "tests/physics/PhysicsFixture.h"

#include "tests/support/CountingNew.h"

using test_support::gAllocations;

namespace physics_test {
namespace {

// Hears every trigger and collision without keeping anything.
class Counter : public eng::Component {
public:
    void OnTriggerEnter(eng::Collider&) override { ++events; }
    void OnTriggerStay(eng::Collider&) override { ++events; }
    void OnTriggerExit(eng::Collider&) override { ++events; }
    void OnCollisionEnter(const eng::Collision&) override { ++events; }
    long events = 0;
};

TEST_F(PhysicsTest, SteadyStepsDoNotAllocate) {
    std::vector<eng::Vec2> hills;
    for (int i = 0; i <= 400; ++i) hills.push_back({float(i) - 20.0f, 0.6f * std::sin(float(i) * 0.15f)});
    Ground(hills);
    Car car = MakeCar({0.0f, 2.0f, 0.0f});
    auto& zone = world.CreateObject("Zone");
    zone.transform().localPosition = {100.0f, 0.0f, 0.0f};
    auto& box = zone.AddComponent<eng::BoxCollider>();
    box.size = {400.0f, 10.0f};
    box.isTrigger = true;
    auto& heard = car.root->AddComponent<Counter>();
    zone.AddComponent<Counter>();
    car.front->motorTorque = car.back->motorTorque = 500.0f;
    Steps(200);
    eng::RaycastHit hit;
    const long before = gAllocations.load();
    for (int i = 0; i < 300; ++i) {
        world.Frame(eng::Time::fixedDeltaTime);
        physics().Raycast(car.root->transform().position(), eng::Vec3::Down(), 10.0f, hit);
    }
    EXPECT_EQ(gAllocations.load() - before, 0);
    EXPECT_GT(car.root->transform().position().x, 20.0f) << "the car did drive over the hills";
    EXPECT_GT(heard.events, 300);
    // The counter does see allocations.
    world.CreateObject("More");
    EXPECT_GT(gAllocations.load() - before, 0);
}

} // namespace
} // namespace physics_test
