#include "vehicle/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/Commands.h"
#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/m2DCarControll.h"

namespace game {

void Autopilot::Decide(float pitch, float spin, bool grounded, float& gas, float& tilt) {
    gas = 1.0f;
    tilt = 0.0f;
    if (grounded) {
        // A rising wheelie is how cars flip backwards: lift off, then brake the
        // wheels, which pulls the nose down.
        if (pitch > 38.0f && spin > -15.0f) gas = 0.0f;
        if (pitch > 55.0f) gas = -0.6f;
        return;
    }
    // In the air: level out (a little nose down lands best on the far side of a crest).
    const float target = -4.0f;
    tilt = std::clamp(-(pitch - target) / 20.0f - spin / 90.0f, -1.0f, 1.0f);
    gas = 0.6f;
}

void Autopilot::SetAuto(bool on) { mode_ = on ? Mode::Auto : Mode::Off; }

void Autopilot::Hold(float gas, float tilt) {
    mode_ = Mode::Manual;
    gas_ = gas;
    tilt_ = tilt;
}

void Autopilot::Release() {
    Hold(0.0f, 0.0f);
}

void Autopilot::Apply(m2DCarControll* car, float gas, float tilt) {
    auto& input = eng::World::Current().System<eng::Input>();
    // The keyboard path reads the axes; the touch path reads the car's fields.
    input.SetAxisOverride("Vertical", gas);
    input.SetAxisOverride("Horizontal", -tilt);
    overridesSet_ = true;
    if (car && car->TouchControl) {
        car->Gass = gas;
        car->Tilt = tilt;
    }
}

eng::GameObject* Autopilot::Player(eng::World& world) {
    if (playerId_ && playerScene_ == world.sceneLoads()) {
        eng::GameObject* o = world.FindById(playerId_);
        if (o && !o->destroyed() && o->activeInHierarchy() && o->tag == "Player") return o;
    }
    eng::GameObject* o = world.FindWithTag("Player");
    playerId_ = o ? o->id() : 0;
    playerScene_ = world.sceneLoads();
    return o;
}

void Autopilot::BeforeFixedStep(float) {
    eng::World& world = eng::World::Current();
    if (mode_ == Mode::Off) {
        if (overridesSet_) {
            auto& input = world.System<eng::Input>();
            input.ClearAxisOverride("Vertical");
            input.ClearAxisOverride("Horizontal");
            overridesSet_ = false;
        }
        return;
    }
    eng::GameObject* player = Player(world);
    m2DCarControll* car = player ? player->GetComponent<m2DCarControll>() : nullptr;
    if (mode_ == Mode::Manual || !car) {
        Apply(car, mode_ == Mode::Manual ? gas_ : 0.0f, mode_ == Mode::Manual ? tilt_ : 0.0f);
        return;
    }
    eng::Vec3 forward = player->transform().forward();
    float pitch = std::atan2(forward.y, forward.x) * eng::Mathf::Rad2Deg;
    float spin = car->rb ? car->rb->angularVelocity() * eng::Mathf::Rad2Deg : 0.0f;
    const bool grounded = car->AnyWheelOnGround();
    float gas = 0.0f, tilt = 0.0f;
    Decide(pitch, spin, grounded, gas, tilt);
    Apply(car, gas, tilt);
}

namespace {
[[maybe_unused]] const bool kCommands = [] {
    auto& commands = eng::Commands::Instance();
    commands.Add("autopilot", "on|off", [](const std::vector<std::string>& args, std::string&, std::string& error) {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return error = "usage: autopilot on|off", false;
        eng::World::Current().System<Autopilot>().SetAuto(args[0] == "on");
        return true;
    });
    commands.Add("drive", "gas|brake|tiltleft|tiltright|release",
                 [](const std::vector<std::string>& args, std::string&, std::string& error) {
                     auto& pilot = eng::World::Current().System<Autopilot>();
                     const std::string what = args.size() == 1 ? args[0] : "";
                     if (what == "gas") pilot.Hold(1.0f, 0.0f);
                     else if (what == "brake") pilot.Hold(-1.0f, 0.0f);
                     else if (what == "tiltleft") pilot.Hold(0.0f, 1.0f);
                     else if (what == "tiltright") pilot.Hold(0.0f, -1.0f);
                     else if (what == "release") pilot.Release();
                     else return error = "usage: drive gas|brake|tiltleft|tiltright|release", false;
                     return true;
                 });
    return true;
}();
} // namespace

} // namespace game
