#include "garage/ShowroomCar.h"

#include <algorithm>
#include <vector>

#include "platform/Registry.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelSim.h"
#include "vehicle/ShadowControl.h"

namespace game {

namespace {
// Driving scripts of the race that a parked model must not run.
bool DrivesTheCar(const eng::Component& c) {
    return c.type() && (c.type()->name == "m2DCarControll" || c.type()->name == "DrivingAxes" ||
                        c.type()->name == "MudDetector" || c.type()->name == "Autopilot");
}
} // namespace

float ShowroomCar::StandingHeight(const eng::GameObject& car) {
    std::vector<eng::WheelCollider*> wheels;
    car.GetComponentsInChildren(wheels, true);
    float lift = 0.0f;
    for (const eng::WheelCollider* w : wheels) {
        float bottom = car.transform().InverseTransformPoint(w->transform().position()).y - w->radius;
        lift = std::max(lift, -bottom);
    }
    return lift;
}

void ShowroomCar::Freeze(eng::GameObject& car) {
    std::vector<eng::Component*> all;
    car.GetComponentsInChildren(all, true);
    for (eng::Component* c : all) {
        if (dynamic_cast<eng::Rigidbody*>(c) || dynamic_cast<eng::Collider*>(c) || dynamic_cast<eng::WheelSim*>(c) ||
            DrivesTheCar(*c))
            c->SetEnabled(false);
    }
}

eng::GameObject* ShowroomCar::Create(eng::World& world, std::string_view templateName, eng::Vec3 position) {
    // Built under a hidden holder, nothing of the model wakes before it is frozen.
    eng::GameObject& holder = world.CreateObject("ShowroomHolder");
    holder.SetActive(false);
    eng::GameObject* car = world.Instantiate(templateName, position, {0.0f, 0.0f, 0.0f}, &holder.transform());
    if (car) {
        Freeze(*car);
        // A car on show keeps its lamps lit whatever the sky.
        if (auto* shadows = car->GetComponent<ShadowControl>()) shadows->InGame = false;
        car->transform().SetPosition(position + eng::Vec3{0.0f, StandingHeight(*car), 0.0f});
        car->tag = "CarMenu";
        car->SetActive(false);
        car->transform().SetParent(nullptr, true);
        car->SetActive(true);
    }
    world.Destroy(holder);
    return car;
}

eng::GameObject* ShowroomCar::Replace(eng::World& world, std::string_view templateName, eng::Vec3 position) {
    for (eng::GameObject* old : world.FindGameObjectsWithTag("CarMenu")) {
        old->SetActive(false);
        world.Destroy(*old);
    }
    return templateName.empty() ? nullptr : Create(world, templateName, position);
}

} // namespace game
