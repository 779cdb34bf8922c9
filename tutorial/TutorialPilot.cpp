#include "tutorial/TutorialPilot.h"

#include <cmath>

#include "platform/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "tutorial/TutorialCar.h"
#include "tutorial/TutorialTouch.h"
#include "vehicle/Autopilot.h"

namespace game {

void TutorialPilot::BeginFrame() {
    eng::World& world = eng::World::Current();
    const Autopilot* pilot = world.FindSystem<Autopilot>();
    // The system outlives the tutorial: with the autopilot off it must cost nothing.
    if (!pilot || pilot->mode() != Autopilot::Mode::Auto) {
        if (driving_)
            if (TutorialTouch* touch = world.FindObjectOfType<TutorialTouch>()) {
                touch->G(0.0f);
                touch->Tilting(0.0f);
            }
        driving_ = false;
        return;
    }
    TutorialTouch* touch = world.FindObjectOfType<TutorialTouch>();
    if (!touch || !touch->TC) {
        driving_ = false;
        return;
    }
    TutorialCar& car = *touch->TC;
    const eng::Vec3 forward = car.transform().forward();
    const float pitch = std::atan2(forward.y, forward.x) * eng::Mathf::Rad2Deg;
    const float spin = car.rb ? car.rb->angularVelocity() * eng::Mathf::Rad2Deg : 0.0f;
    float gas = 0.0f, tilt = 0.0f;
    Autopilot::Decide(pitch, spin, car.AnyWheelOnGround(), gas, tilt);
    if (!driving_ || gas != gas_) {
        if (gas >= 0.0f) touch->G(gas);
        else touch->B(gas);
    }
    if (!driving_ || tilt != tilt_) touch->Tilting(tilt);
    gas_ = gas;
    tilt_ = tilt;
    driving_ = true;
}

} // namespace game
