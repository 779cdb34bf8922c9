/*
 * Checks the cup arithmetic on plain values, with no scene or store built. Race times turn into
 * points, the points summed over a cup turn into an order and the player's place, and the place
 * turns into a coin prize that the car's bonus raises. In the points and standings tables index 0
 * is the player, so an expected vector reads straight against its input.
 */
#include <gtest/gtest.h>

#include <vector>

#include "race/CupRules.h"
#include "race/RaceRules.h"

namespace {

namespace cup = game::CupRules;

TEST(CupRules, PointsByRaceTimeWithTies) {
    const float dnf = cup::kNotFinished;
    const struct {
        const char* name;
        std::vector<float> times;  // player, opponents
        bool finished;
        bool boss;
        std::vector<int> points;
    } cases[] = {
        {"player fastest", {50, 55, 60, 65}, true, false, {3, 2, 1, 0}},
        {"player last", {70, 55, 60, 65}, true, false, {0, 3, 2, 1}},
        {"opponents out of order", {58, 62, 52, 57}, true, false, {1, 0, 3, 2}},
        {"player wrecked", {dnf, 55, 60, 65}, false, false, {0, 3, 2, 1}},
        // A tie shares the better place's points; the next racer keeps its own place.
        {"tie for first", {50, 50, 60, 65}, true, false, {3, 3, 1, 0}},
        {"tie for second", {50, 55, 55, 65}, true, false, {3, 2, 2, 0}},
        {"three-way tie", {60, 60, 60, 50}, true, false, {2, 2, 2, 3}},
        {"everyone equal", {60, 60, 60, 60}, true, false, {3, 3, 3, 3}},
        {"boss beaten", {50, 55}, true, true, {1, 0}},
        {"boss wins", {56, 55}, true, true, {0, 1}},
        {"boss race wrecked", {dnf, 55}, false, true, {0, 1}},
        {"boss race tie", {55, 55}, true, true, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With {60, 60, 60, 50} the 50 takes 3 points and the other three share second place, 2
        // points each. A boss race has one point to win, and a tie at 55 gives it to both.
        EXPECT_EQ(cup::RacePoints(c.times, c.finished, c.boss), c.points);
    }
}

TEST(CupRules, StandingsByPointsThePlayerFirstAmongEquals) {
    const struct {
        const char* name;
        std::vector<int> totals;
        std::vector<int> order;
        int place;
    } cases[] = {
        {"clear order", {3, 2, 1, 0}, {0, 1, 2, 3}, 1},
        {"player third", {4, 9, 2, 6}, {1, 3, 0, 2}, 3},
        {"tie on top", {6, 6, 3, 0}, {0, 1, 2, 3}, 1},
        {"player tied behind the leader", {5, 7, 5, 2}, {1, 0, 2, 3}, 2},
        {"opponents tied ahead", {2, 6, 6, 1}, {1, 2, 0, 3}, 3},
        {"all equal", {3, 3, 3, 3}, {0, 1, 2, 3}, 1},
        {"boss cup lost", {1, 2}, {1, 0}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int place = 0;
        // Zero is not a valid place, so the call itself has to write the result. Totals {4, 9, 2,
        // 6} order as 1, 3, 0, 2: index 0 stands third, hence place 3.
        EXPECT_EQ(cup::StandingsOrder(c.totals, place), c.order);
        EXPECT_EQ(place, c.place);
    }
}

// The prize by final place in whole coins, and the car's bonus on top of it
// rounded half to even.
TEST(CupRules, PrizeByPlaceWithTheBonus) {
    const struct {
        int reward;
        int place;
        float bonusPercent;
        int prize;
        float total;
    } cases[] = {
        {1000, 1, 0, 1000, 1000},  {1000, 2, 0, 500, 500},   {1000, 3, 10, 250, 275},
        {1000, 4, 0, 125, 125},    {900, 4, 0, 112, 112},    {600, 3, 0, 150, 150},
        {1500, 2, 15, 750, 862},   // 112.5 rounds to the even 112
        {1000, 2, 25, 500, 625},   {100, 3, 10, 25, 27},     // 2.5 rounds to 2
        {7, 4, 0, 0, 0},           {1000, 5, 10, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.reward << " place " << c.place << " +" << c.bonusPercent << "%");
        // Each place down to the fourth halves the prize and fractions are dropped: 900 at place 4
        // is 900 / 8 = 112.5, paid as 112. Fifth place gets nothing.
        const int prize = cup::PrizeForPlace(c.reward, c.place);
        EXPECT_EQ(prize, c.prize);
        EXPECT_EQ(game::RaceRules::RewardWithBonus(float(prize), c.bonusPercent), c.total);
    }
}

} // namespace
