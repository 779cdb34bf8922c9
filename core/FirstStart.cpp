#include "core/FirstStart.h"

#include "core/Keys.h"
#include "core/SaveStore.h"
#include "platform/Reflect.h"

namespace core {

void FirstStart::Apply() {
    SaveStore& prefs = Prefs();
    if (prefs.GetInt("FirstStart") != 0) return;
    static constexpr int kColor1[7] = {68, 1, 49, 68, 24, 1, 1};
    for (int car = 0; car < 7; ++car) prefs.SetInt(Key("CarColor1", car), kColor1[car]);
    prefs.SetInt(Key("CarColor2", 5), 17);
    prefs.SetInt(Key("CarColor2", 6), 24);
    prefs.SetInt("FirstStart", 1);
}

void FirstStart::Start() { Apply(); }

} // namespace core

using core::FirstStart;
CREST_COMPONENT(FirstStart) {}
