#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/math/Color.h"

namespace eng {

// One request to the local notification service.
struct NotificationRequest {
    int id = 0;
    double delaySeconds = 0.0;
    std::string title;
    std::string message;
    std::string ticker;
    bool sound = true;
    bool vibrate = false;
    bool light = true;
    std::string smallIcon; // "bell" or "clock"
    Color smallIconColor = Color(0, 0, 0, 255);
    std::string largeIcon; // an app resource name
};

// Shows a notification now: the desktop's notification service where there is
// one, else the log.
class NotificationBackend {
public:
    virtual ~NotificationBackend() = default;
    // False when the notification could not be shown.
    virtual bool Show(const NotificationRequest& request) = 0;
};

// The desktop's notification service over D-Bus, through libnotify loaded at
// run time: a computer without it (or without a notification daemon) runs the
// game all the same, and its notifications go to the log.
class DesktopNotifier : public NotificationBackend {
public:
    DesktopNotifier();
    ~DesktopNotifier() override;
    bool available() const { return available_; }
    bool Show(const NotificationRequest& request) override;

private:
    void* library_ = nullptr;
    bool available_ = false;
    struct Api;
    std::unique_ptr<Api> api_;
};

// The local notification service: requests wait in its own queue and each
// is shown when its delay has passed on the real clock, while the game runs.
// The queue lives as long as the process, so a notification that falls due
// while the game is closed is dropped, never shown late at the next start.
// Nothing is tracked or cancelled by id: every request is one more.
class Notifications : public EngineSystem {
public:
    Notifications();
    ~Notifications() override;

    void Schedule(NotificationRequest request);
    // Shows what is due at `now` (seconds of real time since start).
    void ShowDue(double now);
    void BeginFrame() override;

    std::size_t pending() const { return queue_.size(); }
    const std::vector<NotificationRequest>& shown() const { return shown_; } // for checks
    void SetBackend(std::unique_ptr<NotificationBackend> backend) { backend_ = std::move(backend); }

private:
    struct Pending {
        double due;
        NotificationRequest request;
    };
    std::vector<Pending> queue_;
    std::vector<NotificationRequest> shown_;
    std::unique_ptr<NotificationBackend> backend_;
    double now_ = 0.0;
};

} // namespace eng
