#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace eng {

// One reading of a wall clock: seconds since 1970-01-01 00:00 UTC and the
// offset of the local zone at that moment. A source that cannot tell the time
// says so with ok = false and a message.
struct ClockReading {
    bool ok = true;
    std::string error;
    double epochSeconds = 0.0;
    int utcOffsetSeconds = 0;
};
using TimeSource = std::function<ClockReading()>;

// The computer's own clock, in local time.
ClockReading SystemClockReading();

// Where a countdown keeps the start of its period between runs of the game.
// The engine has no save store of its own; the game hands one in.
class TimedRewardStorage {
public:
    virtual ~TimedRewardStorage() = default;
    // The stored text, or nothing when none is kept for this instance.
    virtual std::optional<std::string> LoadPeriodStart(int instanceId) = 0;
    virtual void SavePeriodStart(int instanceId, std::string_view text) = 0;
    virtual void ErasePeriodStart(int instanceId) = 0;
};

// A countdown to a reward that comes back every `interval` seconds of wall
// time, and survives restarts by keeping the start of its period. Its reference
// clock is read once from the time source when it initialises and from then on
// advanced by real time only, so changing the computer's clock while the game
// runs changes nothing. A clock found earlier than the stored period start
// (set back, or jumped forwards to claim and then back) gives one full
// interval from that start and leaves the stored start as it was: the reward
// never comes early or twice that way. (A clock set forwards before a claim is
// not seen: the desktop has no trusted time.)
class TimedRewards : public Component {
public:
    float interval = 86400.0f; // seconds between two rewards
    int instanceId = 0;        // tells the stored periods of several countdowns apart

    // What every countdown uses unless given its own (the game installs these
    // once at start-up; without a storage the countdown reports an error).
    static void SetDefaultStorage(TimedRewardStorage* storage);
    static TimedRewardStorage* DefaultStorage();
    static void SetDefaultTimeSource(TimeSource source);
    void SetStorage(TimedRewardStorage* storage) { storage_ = storage; }
    void SetTimeSource(TimeSource source) { source_ = std::move(source); }

    // Reads the clock and the stored period; raises the initialised event.
    // Start() does this once; tests call it directly.
    void Initialize();
    void Start() override;

    bool initialized() const { return initialized_; }
    bool initError() const { return initError_; }
    // No period was stored when it initialised: the reward was never claimed
    // (or the period was reset).
    bool neverClaimed() const { return neverClaimed_; }

    // Counts down by the real time since the previous call (the world's real
    // clock); AdvanceBy is the same with the span given.
    void Advance();
    void AdvanceBy(double seconds);

    // Remaining time in seconds; 0 or less means the reward can be claimed.
    double RemainingSeconds() const { return remaining_; }
    // Moves the end of the period (the callers align it to a time of day). The
    // stored period start moves with it.
    void SetRemainingSeconds(double seconds);
    bool canClaim() const { return claimable_; }
    // Time of the reference clock's day passed since the latest of the marks
    // first, first + every, first + 2 * every ... (seconds of the day; `every`
    // divides the day). SinceMark(9 h, 24 h) at 14:25:10 is 5:25:10.
    double SinceMark(double firstMark, double every) const;
    // Ends the period one interval after the latest mark instead of one
    // interval after now, by taking SinceMark off the remaining time.
    void AlignToMark(double firstMark, double every);

    // Takes the reward and starts a full period now. Only reward 0 exists.
    void ClaimReward(int index = 0);
    // Forgets the stored period: the reward is available at once.
    void Reset();

    // "HH:MM:SS" of the remaining time, with "D days " in front at a day or
    // more; a countdown that has run out shows "00:00:00".
    std::string FormattedRemaining() const;
    static std::string FormatSpan(double seconds);

    // The reference clock: wall time as read at initialisation plus the real
    // time since, and its local time of day.
    double ReferenceEpochSeconds() const { return now_; }
    int ReferenceHour() const;
    int ReferenceMinute() const;
    int ReferenceSecond() const;

    // The two events. A listener added after the countdown has initialised is
    // told at once, so a board switched on late still unlocks. Each returns a
    // token for RemoveListener.
    int AddInitializedListener(std::function<void(bool error, const std::string& message)> listener);
    int AddCanClaimListener(std::function<void()> listener);
    void RemoveListener(int token);

    // The stored form of a moment: UTC date and time to the millisecond,
    // "2026-12-24T14:25:10.250Z". Parse refuses anything else.
    static std::string FormatMoment(double epochSeconds);
    static std::optional<double> ParseMoment(std::string_view text);

private:
    TimedRewardStorage* storage() const;
    void Fail(const std::string& message);
    void StorePeriodStart(double start);
    void RaiseCanClaim();
    int SecondOfDay() const;

    struct Listener {
        int token = 0;
        std::function<void(bool, const std::string&)> initialized;
        std::function<void()> canClaim;
    };
    std::vector<Listener> listeners_;
    int nextToken_ = 1;

    TimedRewardStorage* storage_ = nullptr;
    TimeSource source_;
    bool initialized_ = false;
    bool initError_ = false;
    std::string initMessage_;
    bool claimable_ = false;
    bool neverClaimed_ = false;
    double remaining_ = 0.0;
    double now_ = 0.0;
    int utcOffset_ = 0;
    double lastRealtime_ = -1.0;
};

} // namespace eng
