#include "core/DESTROY_PREFS.h"

#include "core/SaveStore.h"
#include "platform/Reflect.h"

namespace core {

void DESTROY_PREFS::Update() { Prefs().DeleteAll(); }

void DESTROY_PREFS::destr() {
    Prefs().DeleteAll();
    Prefs().Flush();
}

} // namespace core

using core::DESTROY_PREFS;
CREST_COMPONENT(DESTROY_PREFS) { t.Op("destr", &DESTROY_PREFS::destr); }
