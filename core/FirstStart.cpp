#include "core/FirstStart.h"

#include "core/SaveKeys.h"
#include "platform/Reflect.h"

namespace core {

void FirstStart::Apply() {
    SaveStore& prefs = Prefs();
    if (keys::PaintDefaultsWritten(prefs)) return;
    static constexpr int kColor1[7] = {68, 1, 49, 68, 24, 1, 1};
    for (int car = 0; car < 7; ++car) keys::SetCarColor1(car, kColor1[car], prefs);
    keys::SetCarColor2(5, 17, prefs);
    keys::SetCarColor2(6, 24, prefs);
    keys::SetPaintDefaultsWritten(prefs);
}

void FirstStart::Awake() { Apply(); }

} // namespace core

using core::FirstStart;
CREST_COMPONENT(FirstStart) {}
