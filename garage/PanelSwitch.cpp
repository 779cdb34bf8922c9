#include "garage/PanelSwitch.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"

namespace game {

void PanelSwitch::Open() { gameObject().SetActive(true); }

void PanelSwitch::Close() { gameObject().SetActive(false); }

void PanelSwitch::Toggle() { gameObject().SetActive(!gameObject().activeSelf()); }

} // namespace game

using game::PanelSwitch;
CREST_COMPONENT(PanelSwitch) {
    t.Op("Open", &PanelSwitch::Open);
    t.Op("Close", &PanelSwitch::Close);
    t.Op("Toggle", &PanelSwitch::Toggle);
}
