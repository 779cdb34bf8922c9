#include "race/NiceTimer.h"

#include <algorithm>
#include <cmath>

#include "core/TextFormat.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "race/DeadTriggerCar.h"
#include "race/EndOfGame.h"
#include "race/RaceParts.h"
#include "vehicle/TouchButton.h"

namespace game {

void NiceTimer::Start() {
    eng::World& world = gameObject().world();
    TimerCheck = TimeToCheck;
    if (!EG)
        if (eng::GameObject* finish = world.FindIncludingInactive("EndOfGame")) EG = finish->GetComponent<EndOfGame>();
    if (!DTC) DTC = world.FindObjectOfType<DeadTriggerCar>();
    if (!TB) TB = RaceParts::Pedals(world);
}

void NiceTimer::SetPedalsEmpty(bool isEmpty) {
    if (!TB) TB = RaceParts::Pedals(gameObject().world());
    if (!TB) return;
    TB->empty = isEmpty;
    if (isEmpty) TB->EmptyFuel();
}

void NiceTimer::FixedUpdate() {
    const bool stopped = EG && EG->StopEverithing;
    if (StarTimer && !stopped) {
        const float dt = eng::Time::fixedDeltaTime;
        timer += dt;
        TimerCheck -= dt;
        if (TimerCheck <= 0.0f && !empty) {
            graceLeft_ = kGrace;
            SetPedalsEmpty(true);
            empty = true;
        }
    }
    // The grace runs on after a finish too, where it only finds the race ended.
    if (graceLeft_ >= 0.0f) {
        graceLeft_ -= eng::Time::fixedDeltaTime;
        if (graceLeft_ <= 1e-4f) EmptySlide();
    }
}

void NiceTimer::Update() {
    const bool stopped = EG && EG->StopEverithing;
    if (StarTimer && !stopped) {
        Min = int(std::floor(timer / 60.0f));
        Sec = int(std::floor(timer - float(Min) * 60.0f));
        MiliSec = int(std::floor((timer - std::floor(timer)) * 1000.0f));
        FinalTime = core::TimeText(timer);
        if (CheckpointGassSlider) CheckpointGassSlider->fillAmount = std::clamp(TimerCheck / kFullGauge, 0.0f, 1.0f);
    }
    if (!stopped && timer > 0.0f && TimerText) TimerText->text = FinalTime;
}

void NiceTimer::EmptySlide() {
    graceLeft_ = -1.0f;
    // A race that ended meanwhile (the car coasted over the finish) stays ended.
    if (EG && EG->StopEverithing) return;
    if (TimerCheck <= 0.0f) {
        if (!DTC) DTC = gameObject().world().FindObjectOfType<DeadTriggerCar>();
        if (DTC) {
            DTC->TimeOver = true;
            DTC->DeadFunction();
        }
    } else {
        SetPedalsEmpty(false);
        empty = false;
    }
}

} // namespace game

using game::NiceTimer;
CREST_COMPONENT(NiceTimer) {
    t.Field("TimerText", &NiceTimer::TimerText);
    t.Field("EG", &NiceTimer::EG);
    t.Field("TB", &NiceTimer::TB);
    t.Field("timer", &NiceTimer::timer);
    t.Field("StarTimer", &NiceTimer::StarTimer);
    t.Field("CheckpointGassSlider", &NiceTimer::CheckpointGassSlider);
    t.Field("TimerCheck", &NiceTimer::TimerCheck);
    t.Field("TimeToCheck", &NiceTimer::TimeToCheck);
    t.Field("DTC", &NiceTimer::DTC);
    t.Field("empty", &NiceTimer::empty);
}
