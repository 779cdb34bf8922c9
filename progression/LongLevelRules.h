#pragma once
#include <cstdint>
#include <string>

// The scoring rules of a long level's run, apart from the components that wire
// them to the scene, the save store and the end screen.
namespace game::LongLevelRules {

// Whole metres of a distance, halves to the even neighbour: what is shown and stored.
std::int32_t WholeMetres(float metres);

// "1,234m": whole metres with thousands grouping.
std::string MetresText(float metres);

// Whether a run that reached `metres` beats the stored record. Both are
// compared in whole metres, so a run that ties the stored (whole) record is no
// new record, and a run short of one whole metre (or not a number) sets none.
bool IsNewRecord(float storedRecord, float metres);

// The car's bonus on the run's coins: `bonusPercent` % of `coins`, rounded
// half to even (15 coins at 10 % give 2, 25 coins at 10 % give 2).
std::int32_t Bonus(std::int32_t coins, float bonusPercent);

// The double prize is offered only for runs paying more than 50 coins.
inline bool DoublePrizeOffered(std::int32_t coins) { return coins > 50; }

} // namespace game::LongLevelRules
