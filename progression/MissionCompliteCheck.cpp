#include "progression/MissionCompliteCheck.h"

#include "core/SaveKeys.h"

namespace game {

void MissionCompliteCheck::Start() {
    const size_t groups = MissionsNum.list.size();
    bossMissCheck.assign(groups, 0);
    for (size_t i = 0; i < groups; ++i) {
        for (const Mission& m : MissionsNum.list[i].missons)
            if (core::keys::MissionCompleted(m.MissionsNumbers)) ++bossMissCheck[i];
        // A group the scene gives no count or no level for opens nothing.
        if (i < BossMissNum.size() && i < BossOpenedLevel.size() && bossMissCheck[i] == BossMissNum[i])
            core::keys::SetLevelOpen(BossOpenedLevel[i]);
    }
}

} // namespace game

using game::MissionCompliteCheck;
CREST_COMPONENT(MissionCompliteCheck) {
    t.Field("MissionsNum", &MissionCompliteCheck::MissionsNum);
    t.Field("BossMissNum", &MissionCompliteCheck::BossMissNum);
    t.Field("bossMissCheck", &MissionCompliteCheck::bossMissCheck);
    t.Field("BossOpenedLevel", &MissionCompliteCheck::BossOpenedLevel);
}
