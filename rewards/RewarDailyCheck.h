#pragma once
#include <string>

#include "platform/Component.h"

namespace eng {
class Text;
class TimedRewards;
} // namespace eng

namespace game {

// The advert-case tries: when their countdown has run out, the next visit of
// the case view refills them to `Tries`, and the countdown restarts so that it
// ends one interval after the latest six-hour mark of the day.
class RewarDailyCheck : public eng::Component {
public:
    int Tries = 3;
    eng::TimedRewards* timedRewards = nullptr;
    eng::Text* TestText = nullptr;
    bool sendNotif = false;

    static constexpr double kMarkEvery = 6 * 3600.0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void ResetTries();
    void ResetDailyTimer();
    void ResetAll();
    void OpenAdsCases();
    void OnInitialize(bool error, const std::string& message);
    void OnCanClaim() {}

    bool ticking() const { return ticking_; }

private:
    bool ticking_ = false;
    int initToken_ = 0, claimToken_ = 0;
    eng::TimedRewards* subscribed_ = nullptr;
};

} // namespace game
