#include "daily/DailyMissionsManager.h"

#include "core/SaveKeys.h"
#include "daily/DailyMission.h"
#include "platform/GameObject.h"
#include "core/SaveStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace game {

using core::MissionCountType;

DailyMissionsManager* DailyMissionsManager::Existing() {
    if (!eng::World::HasCurrent()) return nullptr;
    return eng::World::Current().FindObjectOfType<DailyMissionsManager>();
}

DailyMissionsManager& DailyMissionsManager::Instance() {
    if (DailyMissionsManager* m = Existing()) return *m;
    eng::World& world = eng::World::Current();
    if (eng::GameObject* o = world.Instantiate("DailyMissionsManager", {}, {}))
        if (auto* m = o->GetComponent<DailyMissionsManager>()) return *m;
    // Without its catalogue the manager still counts and stores the slots it finds.
    return world.FindOrCreate<DailyMissionsManager>("DailyMissionsManager");
}

void DailyMissionsManager::Awake() {
    if (!gameObject().world().KeepFirstInstance(*this)) return;
    EnsureLoaded();
}

void DailyMissionsManager::EnsureLoaded() {
    if (loaded_) return;
    if (!core::keys::HasDailyMissions())
        SetDailyMissionsFirst();
    else
        LoadMissionProgress();
}

bool DailyMissionsManager::Matches(int k, MissionCountType mcT) const {
    MissionCountType slot = mct[size_t(k)];
    switch (mcT) {
    case MissionCountType::Any: return true;
    case MissionCountType::Gates:
    case MissionCountType::Copter: return slot == MissionCountType::Any || slot == mcT;
    case MissionCountType::Forest:
    case MissionCountType::Port:
    case MissionCountType::Canyon:
    case MissionCountType::Cliff:
    case MissionCountType::Desert:
    case MissionCountType::Winter:
    case MissionCountType::City:
    case MissionCountType::Cave: {
        if (slot == mcT) return true;
        if (slot != MissionCountType::Any) return false;
        return levelNum == missionAddCount[size_t(k)];
    }
    case MissionCountType::LoongLevel: return false;
    case MissionCountType::Car:
        return slot == MissionCountType::Any || (slot == MissionCountType::Car && car == missionAddCount[size_t(k)]);
    }
    return false;
}

void DailyMissionsManager::MissionCountUpdate(int c, core::MissionType mT, MissionCountType mcT) {
    EnsureLoaded();
    for (int k = 1; k <= 3; ++k)
        if (mt[size_t(k)] == mT && Matches(k, mcT)) mCount[size_t(k)] += c;
}

void DailyMissionsManager::SaveMissionProgress() {
    // Saving before the slots were read would write zeros over the stored progress.
    EnsureLoaded();
    for (int n = 1; n <= 3; ++n) core::keys::SetSlotProgress(n, mCount[size_t(n)]);
}

void DailyMissionsManager::LoadMissionProgress() {
    auto& prefs = core::Prefs();
    for (int n = 1; n <= 3; ++n) mCount[size_t(n)] = core::keys::SlotProgress(n, prefs);
    loaded_ = true;
    for (int n = 1; n <= 3; ++n) {
        auto kind = core::ParseEnum<core::MissionType>(core::keys::SlotKind(n, prefs));
        if (!kind) {
            eng::Log::Warning("daily mission slot " + std::to_string(n) + " holds no mission kind");
            return;
        }
        mt[size_t(n)] = *kind;
    }
    for (int n = 1; n <= 3; ++n) {
        auto qualifier = core::ParseEnum<MissionCountType>(core::keys::SlotQualifier(n, prefs));
        if (!qualifier) {
            eng::Log::Warning("daily mission slot " + std::to_string(n) + " holds no qualifier");
            return;
        }
        mct[size_t(n)] = *qualifier;
    }
    for (int n = 1; n <= 3; ++n) {
        missionCount[size_t(n)] = core::keys::SlotTarget(n, prefs);
        missionAddCount[size_t(n)] = core::keys::SlotBinding(n, prefs);
        prize[size_t(n)] = core::keys::SlotPrize(n, prefs);
    }
    CopyToEntries();
}

void DailyMissionsManager::RegisterEntry(int slot, DailyMission* entry) {
    if (slot < 1 || slot > 3) return;
    DM[size_t(slot)] = entry ? &entry->gameObject() : nullptr;
    if (entry && loaded_) CopyToEntries();
}

DailyMission* DailyMissionsManager::Entry(int slot) const {
    if (slot < 1 || slot > 3) return nullptr;
    eng::GameObject* o = DM[size_t(slot)].get();
    return o ? o->GetComponent<DailyMission>() : nullptr;
}

void DailyMissionsManager::CopyToEntries() {
    for (int n = 1; n <= 3; ++n) {
        DailyMission* e = Entry(n);
        if (!e) continue;
        e->currentCount = mCount[size_t(n)];
        e->missionType = mt[size_t(n)];
        e->missionCountType = mct[size_t(n)];
        e->missionCount = missionCount[size_t(n)];
        e->missionAddCount = missionAddCount[size_t(n)];
        e->Prize = prize[size_t(n)];
        e->CheckMissionStatus(n);
    }
}

void DailyMissionsManager::ResetMissionProgress() {
    auto& prefs = core::Prefs();
    for (int n = 1; n <= 3; ++n) {
        core::keys::SetSlotPrizeTaken(n, false, prefs);
        core::keys::SetSlotProgress(n, 0, prefs);
        core::keys::SetSlotKind(n, "", prefs);
        core::keys::SetSlotQualifier(n, "", prefs);
        core::keys::SetSlotTarget(n, 0, prefs);
        core::keys::SetSlotBinding(n, 0, prefs);
        core::keys::SetSlotPrize(n, 0, prefs);
    }
}

void DailyMissionsManager::WriteSlot(int slot, const DailyMissionBase& e) {
    auto& prefs = core::Prefs();
    core::keys::SetSlotKind(slot, core::NameOf(e.missionType), prefs);
    core::keys::SetSlotQualifier(slot, core::NameOf(e.missionCountType), prefs);
    core::keys::SetSlotTarget(slot, e.missionCount, prefs);
    core::keys::SetSlotBinding(slot, e.missionAddCount, prefs);
    core::keys::SetSlotPrize(slot, e.Prize, prefs);
}

void DailyMissionsManager::SetDailyMissionsFirst() {
    for (int n = 1; n <= 3 && n <= int(DMBstart.size()); ++n) WriteSlot(n, DMBstart[size_t(n - 1)]);
    if (DMBstart.size() < 3) eng::Log::Warning("the daily-mission catalogue has fewer than three starting missions");
    LoadMissionProgress();
}

void DailyMissionsManager::SetDailyMissionContinue() {
    ResetMissionProgress();
    const std::vector<DailyMissionBase>* pools[3] = {&DMB1, &DMB2, &DMB3};
    for (int n = 1; n <= 3; ++n) {
        const auto& pool = *pools[n - 1];
        if (pool.empty()) {
            eng::Log::Warning("daily-mission pool " + std::to_string(n) + " is empty");
            continue;
        }
        WriteSlot(n, pool[size_t(eng::Random::Instance().Range(0, int(pool.size())))]);
    }
    LoadMissionProgress();
}

void ReportDeed(int amount, core::MissionType kind, MissionCountType qualifier) {
    DailyMissionsManager& m = DailyMissionsManager::Instance();
    m.MissionCountUpdate(amount, kind, qualifier);
    m.SaveMissionProgress();
}

} // namespace game

using game::DailyMissionsManager;
CREST_COMPONENT(DailyMissionsManager) {
    t.Field("car", &DailyMissionsManager::car);
    t.Field("level", &DailyMissionsManager::level);
    t.Field("DMBstart", &DailyMissionsManager::DMBstart);
    t.Field("DMB1", &DailyMissionsManager::DMB1);
    t.Field("DMB2", &DailyMissionsManager::DMB2);
    t.Field("DMB3", &DailyMissionsManager::DMB3);
    t.Op("SaveMissionProgress", &DailyMissionsManager::SaveMissionProgress);
    t.Op("LoadMissionProgress", &DailyMissionsManager::LoadMissionProgress);
    t.Op("ResetMissionProgress", &DailyMissionsManager::ResetMissionProgress);
    t.Op("SetDailyMissionsFirst", &DailyMissionsManager::SetDailyMissionsFirst);
    t.Op("SetDailyMissionContinue", &DailyMissionsManager::SetDailyMissionContinue);
}
