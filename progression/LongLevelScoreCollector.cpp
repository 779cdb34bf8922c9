#include "progression/LongLevelScoreCollector.h"

#include "platform/Reflect.h"
#include "platform/World.h"
#include "progression/EndLevelLoong.h"

namespace game {

LongLevelScoreCollector& LongLevelScoreCollector::Of(eng::World& world) {
    if (auto* found = world.FindObjectOfType<LongLevelScoreCollector>(true)) return *found;
    return world.CreateObject("LongLevelScoreCollector").AddComponent<LongLevelScoreCollector>();
}

void LongLevelScoreCollector::AddScore(int c) {
    if (!ELL) ELL = gameObject().world().FindObjectOfType<EndLevelLoong>(true);
    if (ELL) ELL->AddCoins(c);
}

} // namespace game

using game::LongLevelScoreCollector;
CREST_COMPONENT(LongLevelScoreCollector) {
    t.Field("ELL", &LongLevelScoreCollector::ELL);
    t.Op("AddScore", &LongLevelScoreCollector::AddScore);
}
