#include "progression/CupManager.h"

#include "platform/Reflect.h"
#include "platform/World.h"

namespace game {

void CupManager::Awake() {
    // The races of a cup are scenes of their own: the state must outlive them.
    gameObject().world().KeepFirstInstance(*this);
}

void CupManager::Clear() {
    CupOn = false;
    cupLevels.clear();
}

const CupLevel* CupManager::CurrentRace() const {
    const int index = NextLevel - 1;
    if (index < 0 || index >= RaceCount()) return nullptr;
    return &cupLevels[size_t(index)];
}

int CupManager::Score(int racer) const {
    switch (racer) {
    case 0: return PLayerScore;
    case 1: return OponentScore1;
    case 2: return OponentScore2;
    case 3: return OponentScore3;
    }
    return 0;
}

void CupManager::SetScore(int racer, int points) {
    switch (racer) {
    case 0: PLayerScore = points; break;
    case 1: OponentScore1 = points; break;
    case 2: OponentScore2 = points; break;
    case 3: OponentScore3 = points; break;
    }
}

const std::string& CupManager::OponentName(int oponent) const {
    switch (oponent) {
    case 2: return OponentName2;
    case 3: return OponentName3;
    }
    return OponentName1;
}

CupManager* CupManager::Find() {
    if (!eng::World::HasCurrent()) return nullptr;
    eng::World& world = eng::World::Current();
    for (CupManager* cup : world.FindObjectsOfType<CupManager>(true))
        if (!cup->gameObject().destroyed()) return cup;
    return nullptr;
}

} // namespace game

using game::CupManager;
CREST_COMPONENT(CupManager) {
    t.Field("OponentNamesBase", &CupManager::OponentNamesBase);
    t.Field("BossNames", &CupManager::BossNames);
    t.Field("CupOn", &CupManager::CupOn);
    t.Field("BossCup", &CupManager::BossCup);
    t.Field("LevelToUnlock", &CupManager::LevelToUnlock);
    t.Field("CarGrToUnlock", &CupManager::CarGrToUnlock);
    t.Field("NextLevel", &CupManager::NextLevel);
    t.Field("Reward", &CupManager::Reward);
    t.Field("CarReward1", &CupManager::CarReward1);
    t.Field("CarReward2", &CupManager::CarReward2);
    t.Field("CarSprites", &CupManager::CarSprites);
    t.Field("PLayerScore", &CupManager::PLayerScore);
    t.Field("OponentScore1", &CupManager::OponentScore1);
    t.Field("OponentScore2", &CupManager::OponentScore2);
    t.Field("OponentScore3", &CupManager::OponentScore3);
    t.Field("OponentName1", &CupManager::OponentName1);
    t.Field("OponentName2", &CupManager::OponentName2);
    t.Field("OponentName3", &CupManager::OponentName3);
    t.Op("Clear", &CupManager::Clear);
}
