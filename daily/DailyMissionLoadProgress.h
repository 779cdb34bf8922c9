#pragma once
#include <string>

#include "platform/Component.h"

namespace eng {
class Button;
class Text;
class TimedRewards;
class UIImage;
} // namespace eng

namespace game {

class DailyMission;

// The daily-mission board's controller: unlocks the board button once its
// countdown knows the time, keeps the badge and the countdown text current,
// and renews the three missions when the countdown has run out, the countdown
// then ending at the next 09:00 of its clock.
class DailyMissionLoadProgress : public eng::Component {
public:
    DailyMission* dm1 = nullptr;
    DailyMission* dm2 = nullptr;
    DailyMission* dm3 = nullptr;
    eng::Button* dailyMissionButton = nullptr;
    eng::UIImage* dailyButtonImage1 = nullptr;
    eng::UIImage* dailyButtonImage2 = nullptr;
    eng::GameObject* dailyMark = nullptr;
    eng::TimedRewards* timeReward = nullptr;
    eng::Text* MissionTimer = nullptr;
    bool sendNotif = false;

    // The renewal's time of day, seconds after midnight of the countdown's clock.
    static constexpr double kRenewalMark = 9 * 3600.0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void ResetDailyMissions();
    void ResetMissions();
    void LoadMissionProgress();
    void UpdateOnStartMark();
    void UpdateTextInfo();
    void SetNewDailyMissions();
    void ResetDailyTimer();
    void OnInitialize(bool error, const std::string& message);
    void OnCanClaim() {}

    bool ticking() const { return ticking_; }
    // "HH:MM:SS" of a span, hours counted in full.
    static std::string TimerText(double seconds);

private:
    DailyMission* Entry(int slot) const;
    bool ticking_ = false;
    int initToken_ = 0;
    int claimToken_ = 0;
    eng::TimedRewards* subscribed_ = nullptr;
};

} // namespace game
