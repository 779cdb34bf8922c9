#pragma once
// Headless drives of the car models, shared by the tests and the table program.
#include <cmath>
#include <string>

#include "core/Keys.h"
#include "core/SaveStore.h"
#include "platform/World.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/m2DCarControll.h"

namespace vehicle_test {

struct CarRun {
    float zeroTo50 = -1.0f; // seconds from the first pedal frame; -1 if never
    float topSpeed = 0.0f;  // km/h
    float distance = 0.0f;  // metres along x
    float maxTilt = 0.0f;   // largest |body angle|, radians
};

inline CarRun Drive(int carId, int level, bool wheelSim, float seconds, bool hills) {
    auto& store = core::Prefs();
    for (const char* stem : {"AccelU", "EngineU", "SuspentionU", "WheelsU"}) store.SetInt(core::Key(stem, carId), level);
    eng::World world;
    auto& ground = world.CreateObject("Ground");
    auto& edge = ground.AddComponent<eng::EdgeCollider>();
    edge.material.dynamicFriction = 0.5f;
    if (hills) {
        for (float x = -50.0f; x <= 4000.0f; x += 2.0f)
            edge.points.push_back({x, x < 20.0f ? 0.0f : 1.2f * (1.0f - std::cos((x - 20.0f) * 6.2831853f / 40.0f))});
    } else {
        edge.points = {{-50.0f, 0.0f}, {8000.0f, 0.0f}};
    }
    world.Instantiate("CarUpgrades", {}, {});
    auto& car = *world.Instantiate("cars/Car" + std::to_string(carId), {0.0f, 2.0f, 0.0f}, {0.0f, 90.0f, 0.0f})
                     ->GetComponent<game::m2DCarControll>();
    car.TouchControl = true;
    car.wc_on = wheelSim;
    for (int i = 0; i < 100; ++i) world.Frame(eng::Time::fixedDeltaTime); // settle
    CarRun run;
    float startX = car.rb->position().x;
    car.Gass = 1.0f;
    int frames = int(seconds / eng::Time::fixedDeltaTime);
    for (int i = 0; i < frames; ++i) {
        world.Frame(eng::Time::fixedDeltaTime);
        float kmh = car.rb->velocity().Length() * 3.6f;
        if (run.zeroTo50 < 0.0f && kmh >= 50.0f) run.zeroTo50 = float(i + 1) * eng::Time::fixedDeltaTime;
        run.topSpeed = std::fmax(run.topSpeed, kmh);
        run.maxTilt = std::fmax(run.maxTilt, std::fabs(car.rb->angle()));
    }
    run.distance = car.rb->position().x - startX;
    for (const char* stem : {"AccelU", "EngineU", "SuspentionU", "WheelsU"}) store.SetInt(core::Key(stem, carId), 0);
    return run;
}

inline CarRun RunOnFlat(int carId, int level, float seconds) { return Drive(carId, level, false, seconds, false); }
inline CarRun RunOnHills(int carId, int level, bool wheelSim, float seconds) {
    return Drive(carId, level, wheelSim, seconds, true);
}

} // namespace vehicle_test
