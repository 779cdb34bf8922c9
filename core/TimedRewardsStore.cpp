#include "core/TimedRewardsStore.h"

#include "core/SaveKeys.h"

namespace core {

SaveStore& TimedRewardsStore::store() const { return store_ ? *store_ : Prefs(); }

std::optional<std::string> TimedRewardsStore::LoadPeriodStart(int instanceId) {
    std::string text = store().GetString(keys::kTimedRewardsTime.Of(instanceId));
    if (text.empty()) return std::nullopt;
    return text;
}

void TimedRewardsStore::SavePeriodStart(int instanceId, std::string_view text) {
    store().SetString(keys::kTimedRewardsTime.Of(instanceId), text);
}

// The store has no removal of a single key; an empty text reads as none kept.
void TimedRewardsStore::ErasePeriodStart(int instanceId) {
    store().SetString(keys::kTimedRewardsTime.Of(instanceId), "");
}

} // namespace core

namespace {
// Every countdown of the game keeps its period in the process's save store.
struct InstallTimedRewardsStore {
    InstallTimedRewardsStore() {
        static core::TimedRewardsStore store;
        eng::TimedRewards::SetDefaultStorage(&store);
    }
} gInstallTimedRewardsStore;
} // namespace
