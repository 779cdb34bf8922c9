#include "progression/GhostSwitch.h"

#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/i18n/LocalizedText.h"

namespace game {

void GhostSwitch::Start() {
    if (!Label) Label = gameObject().GetComponentInChildren<eng::LocalizedText>(true);
    Refresh();
}

void GhostSwitch::Toggle() {
    core::keys::SetGhostShow(!core::keys::GhostShow());
    Refresh();
}

void GhostSwitch::Refresh() {
    if (Label) Label->SetPhrase(core::keys::GhostShow() ? "GhostOn" : "GhostOff");
}

} // namespace game

using game::GhostSwitch;
CREST_COMPONENT(GhostSwitch) {
    t.Field("Label", &GhostSwitch::Label);
    t.Op("Toggle", &GhostSwitch::Toggle);
}
