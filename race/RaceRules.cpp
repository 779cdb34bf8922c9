#include "race/RaceRules.h"

#include <cmath>

#include "core/TextFormat.h"

namespace game::RaceRules {

core::NededMedal MedalFor(float t, float silver, float gold, float platina) {
    if (t > silver) return core::NededMedal::Bronze;
    if (t > gold) return core::NededMedal::Silver;
    if (t > platina) return core::NededMedal::Gold;
    return core::NededMedal::Platina;
}

bool IsNewRecord(float record, float t) {
    if (!std::isfinite(t) || t <= 0.0f) return false;
    return record == 0.0f || record > t;
}

float RewardWithBonus(float win, float winCof) {
    const float bonus = float(core::RoundHalfEven(win * 0.01f * winCof));
    return bonus + win;
}

bool MissionDone(core::LevelMissionType type, core::NededMedal medal, float t, float nTime, int objectsDestroyed,
                 int nObjects) {
    switch (type) {
    case core::LevelMissionType::BrakeObjects: return objectsDestroyed >= nObjects;
    case core::LevelMissionType::WinWood: return true;
    case core::LevelMissionType::WinBronze: return int(medal) >= int(core::NededMedal::Silver);
    case core::LevelMissionType::WinSilver: return int(medal) >= int(core::NededMedal::Gold);
    case core::LevelMissionType::WinGold: return medal == core::NededMedal::Platina;
    case core::LevelMissionType::WinLessThan: return t < nTime;
    }
    return false;
}

} // namespace game::RaceRules
