#pragma once
#include "platform/TimedRewards.h"

namespace core {

class SaveStore;

// Keeps the timed-reward countdowns' period starts in the save store, under
// `TimedRewardsTime` (instance 0) and `TimedRewardsTime_<id>`. Uses the
// process's current store unless given one.
class TimedRewardsStore : public eng::TimedRewardStorage {
public:
    explicit TimedRewardsStore(SaveStore* store = nullptr) : store_(store) {}
    std::optional<std::string> LoadPeriodStart(int instanceId) override;
    void SavePeriodStart(int instanceId, std::string_view text) override;
    void ErasePeriodStart(int instanceId) override;

private:
    SaveStore& store() const;
    SaveStore* store_;
};

} // namespace core
