#include "garage/PanelSwitch.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"

namespace game {

void PanelSwitch::Open() { gameObject().SetActive(true); }

void PanelSwitch::Close() { gameObject().SetActive(false); }

} // namespace game

using game::PanelSwitch;
CREST_COMPONENT(PanelSwitch) {
    t.Op("Open", &PanelSwitch::Open);
    t.Op("Close", &PanelSwitch::Close);
}
