#include "core/PersonalBests.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "core/SaveStore.h"

namespace {

using core::BestFinish;
using core::PersonalBests;

std::vector<BestFinish> Times(std::initializer_list<float> seconds) {
    std::vector<BestFinish> list;
    int car = 0;
    for (float s : seconds) list.push_back({s, "2026-12-0" + std::to_string(1 + car % 9), car++});
    return list;
}

// Where a finish lands among the kept five, and what stays kept.
TEST(PersonalBests, PlaceOfAFinish) {
    const struct {
        const char* what;
        std::vector<BestFinish> before;
        float seconds;
        int place;
        std::vector<float> after;
    } cases[] = {
        {"first finish", {}, 50.0f, 1, {50.0f}},
        {"best of all", Times({50, 55, 60}), 45.0f, 1, {45, 50, 55, 60}},
        {"in the middle", Times({50, 55, 60}), 57.0f, 3, {50, 55, 57, 60}},
        {"last of a short list", Times({50, 55}), 90.0f, 3, {50, 55, 90}},
        {"pushes the fifth out", Times({50, 51, 52, 53, 54}), 52.5f, 4, {50, 51, 52, 52.5f, 53}},
        {"slower than all five", Times({50, 51, 52, 53, 54}), 60.0f, 0, {50, 51, 52, 53, 54}},
        {"ties the fifth: the earlier one stays", Times({50, 51, 52, 53, 54}), 54.0f, 0, {50, 51, 52, 53, 54}},
        {"ties the first: goes after it", Times({50, 51}), 50.0f, 2, {50, 50, 51}},
        {"no time", Times({50}), 0.0f, 0, {50}},
        {"not a number", Times({50}), std::nanf(""), 0, {50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BestFinish> list = c.before;
        EXPECT_EQ(PersonalBests::Insert(list, {c.seconds, "2026-12-24", 6}), c.place);
        std::vector<float> after;
        for (const BestFinish& f : list) after.push_back(f.seconds);
        EXPECT_EQ(after, c.after);
    }
}

// The stored text reads back to the bit; entries that are no finish are
// dropped, and a list out of order or too long is put right.
TEST(PersonalBests, StoredText) {
    const std::vector<BestFinish> list = {{49.660946f, "2026-12-24", 0}, {52.681015f, "2026-12-23", 5}};
    const std::string text = PersonalBests::Format(list);
    EXPECT_EQ(PersonalBests::Parse(text), list);

    const struct {
        const char* text;
        std::vector<float> seconds;
    } cases[] = {
        {"", {}},
        {"60,2026-12-24,1;50,2026-12-24,2", {50, 60}},
        {"60,2026-12-24,1;junk;;50,2026-12-24,2;", {50, 60}},
        {"x,2026-12-24,1;-5,2026-12-24,1;0,2026-12-24,1;inf,2026-12-24,1", {}},
        {"50,2026-12-24;50,20261224xx,1;50,2026-12-24,-1;50,2026-12-24,1x", {}},
        {"1,2026-01-01,0;2,2026-01-01,0;3,2026-01-01,0;4,2026-01-01,0;5,2026-01-01,0;6,2026-01-01,0;0.5,2026-01-01,0",
         {0.5f, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        std::vector<float> seconds;
        for (const BestFinish& f : PersonalBests::Parse(c.text)) seconds.push_back(f.seconds);
        EXPECT_EQ(seconds, c.seconds) << c.text;
    }
}

TEST(PersonalBests, RecordKeepsTheListPerLevel) {
    core::SaveStore store;
    EXPECT_EQ(PersonalBests::Record(3, {60.0f, "2026-12-24", 1}, store), 1);
    EXPECT_EQ(PersonalBests::Record(3, {55.0f, "2026-12-24", 2}, store), 1);
    EXPECT_EQ(PersonalBests::Record(4, {70.0f, "2026-12-24", 2}, store), 1);
    EXPECT_EQ(PersonalBests::Record(3, {58.0f, "2026-12-25", 0}, store), 2);
    const std::vector<BestFinish> three = PersonalBests::Read(3, store);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[1], (BestFinish{58.0f, "2026-12-25", 0}));
    EXPECT_EQ(PersonalBests::Read(4, store).size(), 1u);
    EXPECT_EQ(PersonalBests::Today().size(), 10u);
}

} // namespace
