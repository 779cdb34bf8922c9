#include "progression/DestrGatesCount.h"

#include "core/Enums.h"
#include "core/SaveKeys.h"
#include "daily/DailyMissionsManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/audio/SoundSource.h"
#include "progression/LongLevelScoreCollector.h"
#include "world/DestroyByTimer.h"

namespace game {

void DestrGatesCount::Start() {
    if (!source) source = gameObject().GetComponent<eng::SoundSource>();
    sfxOn = !core::keys::SoundEffectsOff();
}

void DestrGatesCount::AddScore(int c) {
    LongLevelScoreCollector::Of(gameObject().world()).AddScore(c);
    if (!Gate) return;
    AddScoreToMission(std::string(core::NameOf(core::MissionCountType::Gates)));
    if (sfxOn && !DestrSound.empty()) {
        if (!source) source = &gameObject().AddComponent<eng::SoundSource>();
        const int pick = eng::Random::Instance().Range(0, int(DestrSound.size()));
        source->PlayOneShot(DestrSound[size_t(pick)]);
    }
}

void DestrGatesCount::SetDestrDir(float d) {
    direction = d;
    if (auto* timer = gameObject().GetComponent<DestroyByTimer>()) timer->On = true;
}

void DestrGatesCount::AddScoreToMission(std::string mct) {
    core::MissionCountType qualifier = core::MissionCountType::Any;
    if (!core::FromName(mct, qualifier)) {
        eng::Log::Error("breakable '" + gameObject().name + "': no mission qualifier '" + mct + "'");
        return;
    }
    ReportDeed(1, core::MissionType::DestryObjects, qualifier);
}

} // namespace game

using game::DestrGatesCount;
CREST_COMPONENT(DestrGatesCount) {
    t.Field("DestrSound", &DestrGatesCount::DestrSound);
    t.Field("DestrDir", &DestrGatesCount::DestrDir);
    t.Field("Gate", &DestrGatesCount::Gate);
    t.Field("direction", &DestrGatesCount::direction);
    t.Field("source", &DestrGatesCount::source);
    t.Field("sfxOn", &DestrGatesCount::sfxOn);
    t.Op("AddScore", &DestrGatesCount::AddScore);
    t.Op("SetDestrDir", &DestrGatesCount::SetDestrDir);
    t.Op("AddScoreToMission", &DestrGatesCount::AddScoreToMission);
}
