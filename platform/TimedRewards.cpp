#include "platform/TimedRewards.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace eng {

namespace {

TimedRewardStorage* gDefaultStorage = nullptr;
TimeSource& DefaultSource() {
    static TimeSource source = SystemClockReading;
    return source;
}

constexpr long long kDay = 86400;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = (long long)yoe + era * 400 + (m <= 2);
}

bool Digits(std::string_view s, size_t at, size_t n, unsigned& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + unsigned(s[i] - '0');
    }
    return true;
}

} // namespace

ClockReading SystemClockReading() {
    using namespace std::chrono;
    ClockReading r;
    const auto now = system_clock::now();
    r.epochSeconds = duration<double>(now.time_since_epoch()).count();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    if (!localtime_r(&t, &local)) {
        r.ok = false;
        r.error = "the local time zone cannot be read";
        return r;
    }
    r.utcOffsetSeconds = int(local.tm_gmtoff);
    return r;
}

void TimedRewards::SetDefaultStorage(TimedRewardStorage* storage) { gDefaultStorage = storage; }
TimedRewardStorage* TimedRewards::DefaultStorage() { return gDefaultStorage; }
void TimedRewards::SetDefaultTimeSource(TimeSource source) {
    DefaultSource() = source ? std::move(source) : TimeSource(SystemClockReading);
}

TimedRewardStorage* TimedRewards::storage() const { return storage_ ? storage_ : gDefaultStorage; }

void TimedRewards::Start() {
    if (!initialized_) Initialize();
}

void TimedRewards::Fail(const std::string& message) {
    initialized_ = true;
    initError_ = true;
    initMessage_ = message;
    Log::Error("timed reward " + std::to_string(instanceId) + ": " + message);
    std::vector<Listener> copy = listeners_;
    for (auto& l : copy)
        if (l.initialized) l.initialized(true, message);
}

void TimedRewards::Initialize() {
    initialized_ = false;
    initError_ = false;
    initMessage_.clear();
    claimable_ = false;
    neverClaimed_ = false;
    const TimeSource& source = source_ ? source_ : DefaultSource();
    ClockReading reading = source ? source() : ClockReading{false, "no time source", 0, 0};
    if (!reading.ok || !std::isfinite(reading.epochSeconds)) {
        Fail(reading.ok ? "the clock gave no usable time" : reading.error);
        return;
    }
    if (interval <= 0.0f || !std::isfinite(interval)) {
        Fail("the interval must be a positive number of seconds");
        return;
    }
    TimedRewardStorage* store = storage();
    if (!store) {
        Fail("no storage for the countdown's period");
        return;
    }
    now_ = reading.epochSeconds;
    utcOffset_ = reading.utcOffsetSeconds;
    lastRealtime_ = -1.0;

    if (auto text = store->LoadPeriodStart(instanceId)) {
        auto start = ParseMoment(*text);
        if (!start) {
            // A damaged value grants nothing: a full period starts now.
            Log::Warning("timed reward " + std::to_string(instanceId) + ": stored period start \"" + *text +
                         "\" is not a date and time; a new period starts now");
            StorePeriodStart(now_);
            remaining_ = interval;
        } else if (*start > now_) {
            // The clock is behind the period's start: it was set back, or set
            // forwards for the last claim and back since. One full interval of
            // real time from now is never early, since the last claim came
            // before this start. The stored start stays, so setting the clock
            // back and forth again gains nothing either.
            Log::Warning("timed reward " + std::to_string(instanceId) +
                         ": the clock is earlier than the stored period start");
            remaining_ = interval;
        } else {
            remaining_ = double(interval) - (now_ - *start);
        }
    } else {
        remaining_ = 0.0; // never claimed: available at once
        neverClaimed_ = true;
    }
    initialized_ = true;
    std::vector<Listener> copy = listeners_;
    for (auto& l : copy)
        if (l.initialized) l.initialized(false, {});
}

void TimedRewards::Advance() {
    if (!initialized_ || initError_) return;
    double real = World::HasCurrent() ? World::Current().time().realtimeSinceStartup : 0.0;
    double dt = lastRealtime_ < 0.0 ? 0.0 : real - lastRealtime_;
    lastRealtime_ = real;
    AdvanceBy(dt);
}

void TimedRewards::AdvanceBy(double seconds) {
    if (!initialized_ || initError_) return;
    if (seconds > 0.0 && std::isfinite(seconds)) {
        now_ += seconds;
        remaining_ -= seconds;
    }
    if (remaining_ <= 0.0 && !claimable_) RaiseCanClaim();
}

void TimedRewards::RaiseCanClaim() {
    claimable_ = true;
    std::vector<Listener> copy = listeners_;
    for (auto& l : copy)
        if (l.canClaim) l.canClaim();
}

void TimedRewards::SetRemainingSeconds(double seconds) {
    if (!initialized_ || initError_ || !std::isfinite(seconds)) return;
    remaining_ = seconds;
    if (remaining_ > 0.0) claimable_ = false;
    StorePeriodStart(now_ - (double(interval) - remaining_));
}

void TimedRewards::ClaimReward(int index) {
    if (index != 0) {
        Log::Warning("timed reward " + std::to_string(instanceId) + ": no reward " + std::to_string(index));
        return;
    }
    if (!initialized_ || initError_) return;
    remaining_ = interval;
    claimable_ = false;
    StorePeriodStart(now_);
}

void TimedRewards::Reset() {
    if (TimedRewardStorage* store = storage()) store->ErasePeriodStart(instanceId);
    if (!initialized_ || initError_) return;
    remaining_ = 0.0;
    RaiseCanClaim();
}

void TimedRewards::StorePeriodStart(double start) {
    if (TimedRewardStorage* store = storage()) store->SavePeriodStart(instanceId, FormatMoment(start));
}

int TimedRewards::SecondOfDay() const {
    long long local = (long long)std::floor(now_) + utcOffset_;
    long long s = local % kDay;
    return int(s < 0 ? s + kDay : s);
}
double TimedRewards::SinceMark(double firstMark, double every) const {
    if (!(every > 0.0)) return 0.0;
    double since = std::fmod(double(SecondOfDay()) - firstMark, every);
    return since < 0.0 ? since + every : since;
}

void TimedRewards::AlignToMark(double firstMark, double every) {
    SetRemainingSeconds(remaining_ - SinceMark(firstMark, every));
}

int TimedRewards::ReferenceHour() const { return SecondOfDay() / 3600; }
int TimedRewards::ReferenceMinute() const { return SecondOfDay() / 60 % 60; }
int TimedRewards::ReferenceSecond() const { return SecondOfDay() % 60; }

std::string TimedRewards::FormattedRemaining() const { return FormatSpan(remaining_); }

std::string TimedRewards::FormatSpan(double seconds) {
    // Whole seconds, cut towards zero like the parts of a time span.
    long long total = seconds > 0.0 && std::isfinite(seconds) ? (long long)seconds : 0;
    long long days = total / kDay;
    int h = int(total / 3600 % 24), m = int(total / 60 % 60), s = int(total % 60);
    char buf[64];
    if (days > 0)
        std::snprintf(buf, sizeof buf, "%lld days %02d:%02d:%02d", days, h, m, s);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
    return buf;
}

std::string TimedRewards::FormatMoment(double epochSeconds) {
    long long ms = (long long)std::llround(epochSeconds * 1000.0);
    long long secs = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    int milli = int(ms - secs * 1000);
    long long days = secs >= 0 ? secs / kDay : -((-secs + kDay - 1) / kDay);
    long long sod = secs - days * kDay;
    long long y;
    unsigned mo, d;
    CivilFromDays(days, y, mo, d);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02d.%03dZ", y, mo, d, int(sod / 3600),
                  int(sod / 60 % 60), int(sod % 60), milli);
    return buf;
}

std::optional<double> TimedRewards::ParseMoment(std::string_view t) {
    unsigned y, mo, d, h, mi, s, ms;
    if (t.size() != 24 || !Digits(t, 0, 4, y) || t[4] != '-' || !Digits(t, 5, 2, mo) || t[7] != '-' ||
        !Digits(t, 8, 2, d) || t[10] != 'T' || !Digits(t, 11, 2, h) || t[13] != ':' || !Digits(t, 14, 2, mi) ||
        t[16] != ':' || !Digits(t, 17, 2, s) || t[19] != '.' || !Digits(t, 20, 3, ms) || t[23] != 'Z')
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    static constexpr unsigned kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kMonthDays[mo - 1] || (mo == 2 && d == 29 && !leap)) return std::nullopt;
    long long days = DaysFromCivil(y, mo, d);
    return double(days * kDay + h * 3600 + mi * 60 + s) + ms / 1000.0;
}

int TimedRewards::AddInitializedListener(std::function<void(bool, const std::string&)> listener) {
    int token = nextToken_++;
    if (initialized_) listener(initError_, initMessage_);
    listeners_.push_back({token, std::move(listener), {}});
    return token;
}

int TimedRewards::AddCanClaimListener(std::function<void()> listener) {
    int token = nextToken_++;
    listeners_.push_back({token, {}, std::move(listener)});
    return token;
}

void TimedRewards::RemoveListener(int token) {
    std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
}

} // namespace eng

using eng::TimedRewards;
CREST_COMPONENT(TimedRewards) {
    t.Field("interval", &TimedRewards::interval);
    t.Field("instanceId", &TimedRewards::instanceId);
    t.Op("ClaimReward", &TimedRewards::ClaimReward);
    t.Op("Reset", &TimedRewards::Reset);
}
