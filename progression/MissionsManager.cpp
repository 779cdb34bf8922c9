#include "progression/MissionsManager.h"

#include "core/SaveKeys.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace game {

void MissionsManager::Awake() {
    MissionLevel = false;
    // A reloaded garage brings a second carrier: the first one and its values stay.
    gameObject().world().KeepFirstInstance(*this);
}

void MissionsManager::Start() {
    // The language is stored as a name; read as an integer it is always 0 (English).
    CurrentLocalisation = core::Prefs().GetInt(core::keys::kLocalis.Of());
}

MissionsManager* MissionsManager::Find() {
    if (!eng::World::HasCurrent()) return nullptr;
    return eng::World::Current().FindObjectOfType<MissionsManager>();
}

} // namespace game

using game::MissionsManager;
CREST_COMPONENT(MissionsManager) {
    t.Field("LastMission", &MissionsManager::LastMission);
    t.Field("BossNumber", &MissionsManager::BossNumber);
    t.Field("MissionLevel", &MissionsManager::MissionLevel);
    t.Field("LastLevel", &MissionsManager::LastLevel);
    t.Field("CurrentLevel", &MissionsManager::CurrentLevel);
    t.Field("NextLevelToOpen", &MissionsManager::NextLevelToOpen);
    t.Field("MissNum", &MissionsManager::MissNum);
    t.Field("MissionType", &MissionsManager::MissionType);
    t.Field("nTime", &MissionsManager::nTime);
    t.Field("nObjects", &MissionsManager::nObjects);
    t.Field("RevardMoney", &MissionsManager::RevardMoney);
}
