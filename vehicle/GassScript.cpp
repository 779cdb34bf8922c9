#include "vehicle/GassScript.h"

#include "core/SaveKeys.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/ui/Slider.h"
#include "vehicle/RaceFinishFlags.h"

namespace game {

void GassScript::Start() {
    if (!Gass) return;
    Gass->maxValue = core::keys::FuelCapacity(core::keys::CurrentCar());
    Gass->SetValueWithoutNotify(Gass->maxValue);
}

void GassScript::FixedUpdate() {
    if (!Gass) return;
    if (Gass->value > 0.0f) {
        Gass->SetValueWithoutNotify(Gass->value - 2.0f * eng::Time::fixedDeltaTime);
        return;
    }
    if (shown_) return; // showing it once is enough
    eng::GameObject* finish = gameObject().world().Find("EndOfGame");
    const RaceFinishFlags* end = finish ? finish->GetComponent<RaceFinishFlags>() : nullptr;
    if (eng::GameObject* screen = end ? end->EndScreenObject() : nullptr) {
        screen->SetActive(true);
        shown_ = true;
    }
}

} // namespace game

using game::GassScript;
CREST_COMPONENT(GassScript) { t.Field("Gass", &GassScript::Gass); }
