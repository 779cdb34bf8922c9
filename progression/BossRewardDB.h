#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Reflect.h"

namespace game {

// One boss's row of the boss-reward table: 1 = that boss's side vinyl, roof
// vinyl or rims are unlocked.
struct RewardDB {
    int VynilSide = 0;
    int VynilTop = 0;
    int Rims = 0;
    static void Describe(eng::RecordBuilder<RewardDB>& r) {
        r.Field("VynilSide", &RewardDB::VynilSide).Field("VynilTop", &RewardDB::VynilTop).Field("Rims", &RewardDB::Rims);
    }
};

// The table the garage's vinyl and rim lists consult for the items a boss
// win unlocks, one row per boss number.
class BossRewardDB : public eng::Component {
public:
    std::vector<RewardDB> Rewards;  // by boss number

    void Start() override;
    // Unlocks the rows of every boss whose reward flag is stored; other rows
    // keep their scene values.
    void UpdateBase();

    // The table of the running scene, if any.
    static BossRewardDB* Find();
};

} // namespace game
