#include "progression/MissionsManager.h"

#include "core/SaveKeys.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "shell/Localisation.h"

namespace game {

void MissionsManager::Awake() {
    MissionLevel = false;
    // A reloaded garage brings a second carrier: the first one and its values stay.
    gameObject().world().KeepFirstInstance(*this);
}

void MissionsManager::Start() {
    // The language is stored as a name: read as an integer it would always be
    // 0 (English), so it is read as the name and turned into 0 or 1.
    CurrentLocalisation = Localisation::LocFor(core::keys::Language());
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
