/*
 * Turns a kind of notice and a delay in seconds into a filled request and passes it to the world's
 * notification service. The schedule calls differ only in the kind they pick: each goes through
 * Send, which has Build make the request. No id is kept, so nothing here can refer to a
 * notification once it is scheduled.
 */
#include "rewards/NotificationScript.h"

#include <limits>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace game {

eng::NotificationRequest NotificationScript::Build(Kind kind, double delaySeconds) {
    eng::NotificationRequest r;
    // Drawn anew for each request, not fixed per kind, so two notices of one kind normally carry
    // different ids.
    r.id = eng::Random::Instance().Range(0, std::numeric_limits<int>::max());
    r.delaySeconds = delaySeconds;
    switch (kind) {
    case Kind::FreeCase:
        r.title = "Free case";
        r.message = "Your free case is deliverd,open it now!";
        r.smallIcon = "bell";
        break;
    case Kind::DailyMissions:
        r.title = "Daily Missions";
        r.message = "New Daily Missions Available!";
        r.smallIcon = "clock";
        break;
    case Kind::AdsCases:
        r.title = "ADS Cases";
        r.message = "New cases for advertising!";
        r.smallIcon = "clock";
        break;
    }
    // Has to follow the switch, which sets the message; copied earlier, the ticker would miss the
    // kind's text.
    r.ticker = r.message;
    r.sound = true;
    r.vibrate = false;
    r.light = true;
    r.smallIconColor = eng::Color(0, 0, 0, 255);
    r.largeIcon = "app_icon";
    return r;
}

void NotificationScript::Send(Kind kind, double delaySeconds) {
    gameObject().world().System<eng::Notifications>().Schedule(Build(kind, delaySeconds));
}

// For all its general name this sends the free-case notice; the caller chooses only the delay.
void NotificationScript::ScheduleCustom(float delaySeconds) { Send(Kind::FreeCase, delaySeconds); }
void NotificationScript::ScheduleDaily(float delaySeconds) { Send(Kind::DailyMissions, delaySeconds); }
void NotificationScript::ScheduleAdsCases(float delaySeconds) { Send(Kind::AdsCases, delaySeconds); }

} // namespace game

using game::NotificationScript;
CREST_COMPONENT(NotificationScript) {
    t.Op("ScheduleCustom", &NotificationScript::ScheduleCustom);
    t.Op("ScheduleDaily", &NotificationScript::ScheduleDaily);
    t.Op("ScheduleAdsCases", &NotificationScript::ScheduleAdsCases);
    t.Op("SendNotification", &NotificationScript::SendNotification);
    t.Op("SendDailyMissionNotif", &NotificationScript::SendDailyMissionNotif);
}
