#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Reflect.h"

namespace game {

// One mission of a boss group, named by the number its save key ends with
// ("boss then mission": 12 is boss 1, mission 2).
struct Mission {
    int MissionsNumbers = 0;
    static void Describe(eng::RecordBuilder<Mission>& r) { r.Field("MissionsNumbers", &Mission::MissionsNumbers); }
};

// The missions of one boss group.
struct ms {
    std::vector<Mission> missons;
    static void Describe(eng::RecordBuilder<ms>& r) { r.Field("missons", &ms::missons); }
};

// Every boss group of the map.
struct MissionList {
    std::vector<ms> list;
    static void Describe(eng::RecordBuilder<MissionList>& r) { r.Field("list", &MissionList::list); }
};

// Opens the level of every boss group whose missions are all done, when the
// garage starts.
class MissionCompliteCheck : public eng::Component {
public:
    MissionList MissionsNum;
    std::vector<int> BossMissNum;      // missions a group needs
    std::vector<int> bossMissCheck;    // missions of each group found done
    std::vector<int> BossOpenedLevel;  // level each group opens

    void Start() override;
};

} // namespace game
