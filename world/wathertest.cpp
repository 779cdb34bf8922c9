#include "world/wathertest.h"

#include "core/SaveKeys.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "world/WatherControl.h"

namespace game {

void wathertest::Apply() {
    WatherControl* control = WatherControl::OnCarrier(gameObject().world());
    // A scene started on its own (tests, --scene) has no carrier; its own controller serves.
    if (!control) control = gameObject().GetComponent<WatherControl>();
    if (control) control->ChangeWather();
}

void wathertest::Start() {
    if (Inmenu) {
        core::keys::SetRaceSky(0);
        core::keys::SetRaceWeather(0);
    }
    Apply();
}

void wathertest::Update() {
    // Once more after every Start of the scene has run, so that a track giving
    // the camera its day sky at start does not undo the rain sky.
    if (!again_) return;
    again_ = false;
    Apply();
}

} // namespace game

using game::wathertest;
CREST_COMPONENT(wathertest) { t.Field("Inmenu", &wathertest::Inmenu); }
