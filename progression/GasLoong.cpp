#include "progression/GasLoong.h"

#include <algorithm>

#include "platform/Links.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "vehicle/LongLevelFinishFlags.h"
#include "vehicle/TouchButton.h"

namespace game {

void GasLoong::Start() {
    eng::World& world = gameObject().world();
    if (!TB) TB = world.FindObjectOfType<TouchButton>(true);
    FindDetector();
    run_ = world.FindObjectOfType<LongLevelFinishFlags>(true);
    TimerCheck = TimeToCheck;
    if (CheckpointGassSlider) CheckpointGassSlider->fillAmount = std::clamp(TimerCheck / kFullGauge, 0.0f, 1.0f);
}

void GasLoong::FindDetector() {
    // The crash detector is race flow, above this folder: it is reached by name.
    if (DTC) return;
    if (eng::Component* detector = eng::Links::Find(gameObject().world(), "DeadTriggerCar", true))
        DTC = &detector->gameObject();
}

bool GasLoong::RunEnded() const { return run_ && run_->RunEnded(); }

void GasLoong::Refill() {
    TimerCheck = TimeToCheck;
    empty = false;
    graceLeft_ = 0.0f;
    if (TB) TB->empty = false;
}

void GasLoong::Update() {
    // The tank stops counting once the run is over, so an empty tank after the
    // end trigger does not wreck a car that has already arrived.
    if (!start || RunEnded()) return;
    const float dt = gameObject().world().time().deltaTime;
    TimerCheck -= dt;
    if (CheckpointGassSlider) CheckpointGassSlider->fillAmount = std::clamp(TimerCheck / kFullGauge, 0.0f, 1.0f);
    if (TimerCheck <= 0.0f && !empty) {
        empty = true;
        graceLeft_ = kGrace;
        if (TB) TB->empty = true;
        return;
    }
    if (!empty) return;
    graceLeft_ -= dt;
    if (graceLeft_ > 0.0f) return;
    if (TimerCheck <= 0.0f) {
        FindDetector();
        eng::Component* detector = eng::Links::On(DTC, "DeadTriggerCar");
        eng::Links::Set(detector, "TimeOver", true);
        eng::Links::Call(detector, "DeadFunction");
        start = false;
    } else {
        empty = false;
        if (TB) TB->empty = false;
    }
}

} // namespace game

using game::GasLoong;
CREST_COMPONENT(GasLoong) {
    t.Field("TB", &GasLoong::TB);
    t.Field("CheckpointGassSlider", &GasLoong::CheckpointGassSlider);
    t.Field("CoinsText_game", &GasLoong::CoinsText_game);
    t.Field("Distance_text", &GasLoong::Distance_text);
    t.Field("TimerCheck", &GasLoong::TimerCheck);
    t.Field("TimeToCheck", &GasLoong::TimeToCheck);
    t.Field("DTC", &GasLoong::DTC);
    t.Field("empty", &GasLoong::empty);
    t.Field("start", &GasLoong::start);
    t.Op("Refill", &GasLoong::Refill);
}
