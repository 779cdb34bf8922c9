#pragma once
#include <vector>

// The rules a cup race is scored by, apart from the finish component that
// shows them: points by race time, the order of the standings, the prize.
namespace game::CupRules {

// The race time a wrecked or stranded player counts with.
inline constexpr float kNotFinished = 99999.9f;

// Points of one race for racers in the order player, opponent 1, 2, ...: the
// fastest time 3 (ordinary cup) or 1 (boss cup), the next 2, then 1, the rest
// nothing. Equal times earn the same points, those of the best place the time
// holds, and the following racer takes the points of its own place. A player
// who did not finish earns nothing.
std::vector<int> RacePoints(const std::vector<float>& times, bool playerFinished, bool bossCup);

// The standings rows from the cup totals (player first): racers by points, best
// first, and among equal points in the order player, opponent 1, 2, 3. Sets
// `playerPlace` (1-based) to the first place of the player's points.
std::vector<int> StandingsOrder(const std::vector<int>& totals, int& playerPlace);

// The prize before the bonus for a final place: `reward` for the first, half
// for the second, a quarter for the third, an eighth for the fourth (whole
// coins, rounded down).
int PrizeForPlace(int reward, int place);

// The opponents' race times are drawn from this range. With a record R: R-5 to
// R+15 in an ordinary cup, R-1 to R+10 for a boss. On a level never finished
// (no record) the level's medal times take its place: between gold and bronze
// for ordinary rivals, between platinum and gold for a boss, so a good run can
// win from the first try.
struct TimeRange {
    float min;
    float max;
};
TimeRange OponentTimes(float record, bool bossCup, float platina, float gold, float bronze);

} // namespace game::CupRules
