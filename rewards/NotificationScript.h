#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Notifications.h"

namespace game {

// Builds the game's three notifications (a free case, new daily missions, new
// advert cases) and hands each to the local notification service; nothing is
// tracked or cancelled, every call is one more notification.
class NotificationScript : public eng::Component {
public:
    enum class Kind { FreeCase, DailyMissions, AdsCases };

    // The request of a kind, with a freshly drawn id and the delay as given.
    static eng::NotificationRequest Build(Kind kind, double delaySeconds);

    void ScheduleCustom(float delaySeconds);
    void ScheduleDaily(float delaySeconds);
    void ScheduleAdsCases(float delaySeconds);
    void SendNotification(int seconds) { ScheduleCustom(float(seconds)); }
    void SendDailyMissionNotif(int seconds) { ScheduleDaily(float(seconds)); }

private:
    void Send(Kind kind, double delaySeconds);
};

} // namespace game
