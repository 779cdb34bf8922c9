#include "platform/Notifications.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/World.h"

namespace eng {

// The few libnotify and GObject entry points the game uses, by their C
// signatures (no development headers needed to build).
struct DesktopNotifier::Api {
    using Init = int (*)(const char*);
    using New = void* (*)(const char*, const char*, const char*);
    using SetTimeout = void (*)(void*, int);
    using ShowFn = int (*)(void*, void**);
    using Unref = void (*)(void*);
    using ErrorFree = void (*)(void*);
    Init init = nullptr;
    New create = nullptr;
    SetTimeout timeout = nullptr;
    ShowFn show = nullptr;
    Unref unref = nullptr;
    ErrorFree errorFree = nullptr;
};

DesktopNotifier::DesktopNotifier() : api_(std::make_unique<Api>()) {
    for (const char* name : {"libnotify.so.4", "libnotify.so"}) {
        library_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (library_) break;
    }
    if (!library_) return;
    api_->init = reinterpret_cast<Api::Init>(dlsym(library_, "notify_init"));
    api_->create = reinterpret_cast<Api::New>(dlsym(library_, "notify_notification_new"));
    api_->timeout = reinterpret_cast<Api::SetTimeout>(dlsym(library_, "notify_notification_set_timeout"));
    api_->show = reinterpret_cast<Api::ShowFn>(dlsym(library_, "notify_notification_show"));
    api_->unref = reinterpret_cast<Api::Unref>(dlsym(library_, "g_object_unref"));
    api_->errorFree = reinterpret_cast<Api::ErrorFree>(dlsym(library_, "g_error_free"));
    available_ = api_->init && api_->create && api_->show && api_->unref && api_->init("Crestline");
}

DesktopNotifier::~DesktopNotifier() {
    if (library_) dlclose(library_);
}

bool DesktopNotifier::Show(const NotificationRequest& r) {
    if (!available_) return false;
    // The freedesktop icon names closest to the bell and the clock.
    const char* icon = r.smallIcon == "clock" ? "appointment-soon" : "dialog-information";
    void* n = api_->create(r.title.c_str(), r.message.c_str(), icon);
    if (!n) return false;
    if (api_->timeout) api_->timeout(n, -1);
    void* error = nullptr;
    const bool ok = api_->show(n, &error) != 0;
    api_->unref(n);
    if (error && api_->errorFree) api_->errorFree(error);
    return ok && !error;
}

Notifications::Notifications() {
    auto desktop = std::make_unique<DesktopNotifier>();
    if (desktop->available()) {
        Log::Info("notifications: the desktop's notification service");
        backend_ = std::move(desktop);
    } else {
        Log::Info("notifications: no notification service; they are logged");
    }
}

Notifications::~Notifications() = default;

void Notifications::Schedule(NotificationRequest request) {
    double delay = std::isfinite(request.delaySeconds) ? request.delaySeconds : 0.0;
    queue_.push_back({now_ + std::max(delay, 0.0), std::move(request)});
}

void Notifications::BeginFrame() {
    if (World::HasCurrent()) ShowDue(World::Current().time().realtimeSinceStartup);
}

void Notifications::ShowDue(double now) {
    now_ = now;
    for (size_t i = 0; i < queue_.size();) {
        if (queue_[i].due > now) {
            ++i;
            continue;
        }
        NotificationRequest r = std::move(queue_[i].request);
        queue_.erase(queue_.begin() + std::ptrdiff_t(i));
        if (!backend_ || !backend_->Show(r)) Log::Info("notification: " + r.title + ": " + r.message);
        shown_.push_back(std::move(r));
    }
}

} // namespace eng
