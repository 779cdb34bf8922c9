#include "progression/LongLevelRules.h"

#include <cmath>

#include "core/TextFormat.h"

namespace game::LongLevelRules {

std::int32_t WholeMetres(float metres) { return std::isfinite(metres) ? core::RoundHalfEven(metres) : 0; }

std::string MetresText(float metres) { return core::NumberText(WholeMetres(metres)) + "m"; }

bool IsNewRecord(float storedRecord, float metres) {
    const std::int32_t run = WholeMetres(metres);
    return run > 0 && float(run) > storedRecord;
}

std::int32_t Bonus(std::int32_t coins, float bonusPercent) {
    return core::RoundHalfEven(bonusPercent * float(coins) * 0.01f);
}

} // namespace game::LongLevelRules
