#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/TimedRewards.h"

namespace {

// A wall clock the test sets, and a store that lives as long as the test.
struct FakeClock {
    double epoch = 0.0;
    int offset = 0;
    bool ok = true;
    eng::TimeSource Source() {
        return [this] { return eng::ClockReading{ok, ok ? "" : "no time server answered", epoch, offset}; };
    }
};

struct MemoryStorage : eng::TimedRewardStorage {
    std::map<int, std::string> kept;
    std::optional<std::string> LoadPeriodStart(int id) override {
        auto it = kept.find(id);
        if (it == kept.end()) return std::nullopt;
        return it->second;
    }
    void SavePeriodStart(int id, std::string_view text) override { kept[id] = std::string(text); }
    void ErasePeriodStart(int id) override { kept.erase(id); }
};

constexpr double kDay = 86400.0;
constexpr double kSixHours = 6 * 3600.0;
// 2026-12-24 00:00:00 UTC
constexpr double kMidnight = 1798070400.0;
double At(int h, int m, int s) { return kMidnight + h * 3600 + m * 60 + s; }

// One countdown as the game runs it: made, initialised, with its events counted.
struct Countdown {
    eng::TimedRewards timer;
    int canClaimEvents = 0;
    int initEvents = 0;
    bool initError = false;
    std::string initMessage;

    Countdown(FakeClock& clock, MemoryStorage* storage, float interval, int id = 0) {
        timer.interval = interval;
        timer.instanceId = id;
        timer.SetTimeSource(clock.Source());
        timer.SetStorage(storage);
        timer.AddCanClaimListener([this] { ++canClaimEvents; });
        timer.AddInitializedListener([this](bool error, const std::string& message) {
            ++initEvents;
            initError = error;
            initMessage = message;
        });
        timer.Initialize();
    }
};

TEST(TimedRewards, NeverClaimedIsAvailableAtOnceAndTellsOnce) {
    FakeClock clock{At(10, 0, 0)};
    MemoryStorage storage;
    Countdown c(clock, &storage, float(kDay));
    EXPECT_EQ(c.initEvents, 1);
    EXPECT_FALSE(c.initError);
    EXPECT_LE(c.timer.RemainingSeconds(), 0.0);
    c.timer.AdvanceBy(0.016);
    c.timer.AdvanceBy(0.016);
    EXPECT_TRUE(c.timer.canClaim());
    EXPECT_EQ(c.canClaimEvents, 1);
    EXPECT_TRUE(c.timer.neverClaimed());
    c.timer.ClaimReward(0);
    Countdown later(clock, &storage, float(kDay));
    EXPECT_FALSE(later.timer.neverClaimed());
}

TEST(TimedRewards, ClaimRestartsTheFullIntervalAndCountsDownByRealTime) {
    FakeClock clock{At(10, 0, 0)};
    MemoryStorage storage;
    Countdown c(clock, &storage, 3600.0f);
    c.timer.ClaimReward(0);
    EXPECT_FALSE(c.timer.canClaim());
    EXPECT_EQ(c.timer.FormattedRemaining(), "01:00:00");
    c.timer.AdvanceBy(3599.0);
    EXPECT_EQ(c.timer.FormattedRemaining(), "00:00:01");
    EXPECT_FALSE(c.timer.canClaim());
    EXPECT_EQ(c.canClaimEvents, 0);
    EXPECT_EQ(c.timer.ReferenceHour(), 10);
    EXPECT_EQ(c.timer.ReferenceMinute(), 59);
    EXPECT_EQ(c.timer.ReferenceSecond(), 59);
    c.timer.AdvanceBy(1.0);
    c.timer.AdvanceBy(5.0);
    EXPECT_TRUE(c.timer.canClaim());
    EXPECT_EQ(c.canClaimEvents, 1);
    // A negative or broken span never winds the countdown back.
    c.timer.ClaimReward(0);
    c.timer.AdvanceBy(-100.0);
    c.timer.AdvanceBy(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(c.timer.RemainingSeconds(), 3600.0);
    // There is no second reward to claim.
    c.timer.AdvanceBy(3600.0);
    c.timer.ClaimReward(1);
    EXPECT_TRUE(c.timer.canClaim());
}

TEST(TimedRewards, ThePeriodSurvivesARestart) {
    FakeClock clock{At(10, 0, 0)};
    MemoryStorage storage;
    {
        Countdown c(clock, &storage, 3600.0f, 2);
        c.timer.ClaimReward(0);
    }
    EXPECT_EQ(storage.kept.count(2), 1u);
    clock.epoch += 1500.0;
    Countdown later(clock, &storage, 3600.0f, 2);
    EXPECT_EQ(later.timer.FormattedRemaining(), "00:35:00");
    // Another instance keeps its own period.
    Countdown other(clock, &storage, 3600.0f, 3);
    EXPECT_LE(other.timer.RemainingSeconds(), 0.0);
}

// The computer's clock moved between two runs. The reward is due one hour
// after the claim at 10:00; whatever the clock says later, it comes no sooner
// and only once.
TEST(TimedRewards, AClockMovedBackNeverGrantsEarlyOrTwice) {
    struct Case {
        const char* what;
        double restartAt;     // clock at the next start
        bool claimThen;       // the player claims if he can
        double thenAt;        // clock at the start after that
        double thenRemaining; // what that start shows
        bool thenClaimable;
    };
    const Case cases[] = {
        {"set back an hour, then waits 59 min", At(9, 0, 0), false, At(9, 59, 0), 3600.0, false},
        {"set back a day, then back to normal", At(10, 0, 0) - kDay, false, At(10, 30, 0), 1800.0, false},
        {"set back a day, then a day forwards", At(10, 0, 0) - kDay, false, At(10, 0, 0) + kDay, 3600.0 - kDay, true},
        {"forwards to claim, then back", At(12, 0, 0), true, At(10, 10, 0), 3600.0, false},
        {"forwards to claim, then back and waits", At(12, 0, 0), true, At(11, 10, 0), 3600.0, false},
        {"forwards to claim, then back past it", At(12, 0, 0), true, At(12, 30, 0), 1800.0, false},
        {"honest wait", At(11, 0, 0), true, At(11, 30, 0), 1800.0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FakeClock clock{At(10, 0, 0)};
        MemoryStorage storage;
        {
            Countdown c(clock, &storage, 3600.0f);
            c.timer.ClaimReward(0);
        }
        clock.epoch = k.restartAt;
        int claims = 0;
        {
            Countdown c(clock, &storage, 3600.0f);
            c.timer.AdvanceBy(0.0);
            if (c.timer.canClaim() && k.claimThen) {
                c.timer.ClaimReward(0);
                ++claims;
            }
            if (k.restartAt < At(10, 0, 0)) {
                EXPECT_FALSE(c.timer.canClaim());
                EXPECT_DOUBLE_EQ(c.timer.RemainingSeconds(), 3600.0);
            }
        }
        clock.epoch = k.thenAt;
        Countdown c(clock, &storage, 3600.0f);
        c.timer.AdvanceBy(0.0);
        EXPECT_NEAR(c.timer.RemainingSeconds(), k.thenRemaining, 1e-3);
        EXPECT_EQ(c.timer.canClaim(), k.thenClaimable);
        EXPECT_LE(claims, 1);
    }
}

TEST(TimedRewards, ResetMakesTheRewardAvailableNowAndForgetsThePeriod) {
    FakeClock clock{At(10, 0, 0)};
    MemoryStorage storage;
    Countdown c(clock, &storage, float(kDay));
    c.timer.ClaimReward(0);
    c.timer.AdvanceBy(1.0);
    EXPECT_EQ(c.canClaimEvents, 0);
    c.timer.Reset();
    EXPECT_TRUE(c.timer.canClaim());
    EXPECT_EQ(c.canClaimEvents, 1);
    EXPECT_EQ(storage.kept.count(0), 0u);
    Countdown later(clock, &storage, float(kDay));
    EXPECT_LE(later.timer.RemainingSeconds(), 0.0);
}

TEST(TimedRewards, ADamagedStoredPeriodGrantsNothing) {
    for (const char* text : {"", "yesterday", "2026-02-30T10:00:00.000Z", "2026-12-24T10:00:00Z",
                             "2026-12-24T24:00:00.000Z", "2026-12-24 10:00:00.000Z"}) {
        SCOPED_TRACE(text);
        FakeClock clock{At(10, 0, 0)};
        MemoryStorage storage;
        storage.kept[0] = text;
        Countdown c(clock, &storage, 3600.0f);
        c.timer.AdvanceBy(0.0);
        EXPECT_FALSE(c.timer.canClaim());
        EXPECT_DOUBLE_EQ(c.timer.RemainingSeconds(), 3600.0);
        EXPECT_EQ(storage.kept[0], "2026-12-24T10:00:00.000Z");
    }
}

TEST(TimedRewards, StoredMomentsReadBackExactly) {
    for (double t : {0.0, kMidnight, At(14, 25, 10) + 0.25, 951782400.0 /* 2000-02-29 */, -86400.5}) {
        std::string text = eng::TimedRewards::FormatMoment(t);
        auto back = eng::TimedRewards::ParseMoment(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_NEAR(*back, t, 1e-6) << text;
    }
    EXPECT_EQ(eng::TimedRewards::FormatMoment(At(14, 25, 10) + 0.25), "2026-12-24T14:25:10.250Z");
    EXPECT_FALSE(eng::TimedRewards::ParseMoment("2026-02-29T00:00:00.000Z")); // not a leap year
}

TEST(TimedRewards, RemainingTimeText) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "00:00:00"},          {-5.0, "00:00:00"},      {0.9, "00:00:00"},
        {66890.0, "18:34:50"},      {3600.0, "01:00:00"},    {86399.9, "23:59:59"},
        {86400.0, "1 days 00:00:00"}, {90061.5, "1 days 01:01:01"}, {3 * kDay + 59, "3 days 00:00:59"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(eng::TimedRewards::FormatSpan(seconds), text) << seconds;
}

// The board renews at 09:00 once a day; the advert tries every six hours from
// midnight. Claimed and aligned at a given time of the reference clock, the
// countdown shows the time to the next mark.
TEST(TimedRewards, AlignedToAMarkOfTheDay) {
    struct Case {
        int h, m, s;
        int offset; // local zone of the clock
        double interval, firstMark, every;
        const char* shows;
    };
    const Case cases[] = {
        {14, 25, 10, 0, kDay, 9 * 3600.0, kDay, "18:34:50"},
        {8, 0, 0, 0, kDay, 9 * 3600.0, kDay, "01:00:00"},
        {9, 0, 0, 0, kDay, 9 * 3600.0, kDay, "1 days 00:00:00"},
        {0, 0, 0, 0, kDay, 9 * 3600.0, kDay, "09:00:00"},
        {23, 59, 59, 0, kDay, 9 * 3600.0, kDay, "09:00:01"},
        {14, 25, 10, 0, kSixHours, 0.0, kSixHours, "03:34:50"},
        {5, 59, 59, 0, kSixHours, 0.0, kSixHours, "00:00:01"},
        {18, 0, 0, 0, kSixHours, 0.0, kSixHours, "06:00:00"},
        // 11:25:10 UTC is 14:25:10 three hours east: the local clock counts.
        {11, 25, 10, 3 * 3600, kDay, 9 * 3600.0, kDay, "18:34:50"},
        {16, 25, 10, -2 * 3600, kSixHours, 0.0, kSixHours, "03:34:50"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.h << ":" << k.m << ":" << k.s << " offset " << k.offset);
        FakeClock clock{At(k.h, k.m, k.s), k.offset};
        MemoryStorage storage;
        {
            Countdown c(clock, &storage, float(k.interval));
            c.timer.ClaimReward(0);
            c.timer.AlignToMark(k.firstMark, k.every);
            EXPECT_EQ(c.timer.FormattedRemaining(), k.shows);
        }
        // The aligned end is what the next start finds.
        Countdown later(clock, &storage, float(k.interval));
        EXPECT_EQ(later.timer.FormattedRemaining(), k.shows);
    }
}

TEST(TimedRewards, AFailedClockOrNoStorageIsReportedAndNothingRuns) {
    FakeClock broken{At(10, 0, 0)};
    broken.ok = false;
    MemoryStorage storage;
    Countdown c(broken, &storage, 3600.0f);
    EXPECT_EQ(c.initEvents, 1);
    EXPECT_TRUE(c.initError);
    EXPECT_EQ(c.initMessage, "no time server answered");
    c.timer.AdvanceBy(10000.0);
    c.timer.ClaimReward(0);
    EXPECT_FALSE(c.timer.canClaim());
    EXPECT_EQ(c.canClaimEvents, 0);
    EXPECT_TRUE(storage.kept.empty());

    FakeClock clock{At(10, 0, 0)};
    eng::TimedRewardStorage* gameStorage = eng::TimedRewards::DefaultStorage();
    eng::TimedRewards::SetDefaultStorage(nullptr);
    Countdown unstored(clock, nullptr, 3600.0f);
    eng::TimedRewards::SetDefaultStorage(gameStorage);
    EXPECT_TRUE(unstored.initError);

    Countdown zero(clock, &storage, 0.0f);
    EXPECT_TRUE(zero.initError);
}

TEST(TimedRewards, LateListenersHearTheStartAndRemovedOnesNothing) {
    FakeClock clock{At(10, 0, 0)};
    MemoryStorage storage;
    Countdown c(clock, &storage, 3600.0f);
    int told = 0;
    c.timer.AddInitializedListener([&](bool error, const std::string&) { told += error ? 100 : 1; });
    EXPECT_EQ(told, 1);
    int claims = 0;
    int token = c.timer.AddCanClaimListener([&] { ++claims; });
    c.timer.RemoveListener(token);
    c.timer.AdvanceBy(1.0);
    EXPECT_EQ(claims, 0);
    EXPECT_EQ(c.canClaimEvents, 1);
}

} // namespace
