#include "progression/MenuLevelNum.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"

namespace game {

void MenuLevelNum::FixedUpdate() {
    if (MissionIcon && MissionIcon->activeSelf() != HaveMission) MissionIcon->SetActive(HaveMission);
}

} // namespace game

using game::MenuLevelNum;
CREST_COMPONENT(MenuLevelNum) {
    t.Field("LevelNum", &MenuLevelNum::LevelNum);
    t.Field("MissionIcon", &MenuLevelNum::MissionIcon);
    t.Field("HaveMission", &MenuLevelNum::HaveMission);
}
