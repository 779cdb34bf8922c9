#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Notifications.h"
#include "platform/UrlOpener.h"

namespace {

struct Recorder : eng::NotificationBackend {
    std::vector<std::string>* seen;
    bool works = true;
    explicit Recorder(std::vector<std::string>* s) : seen(s) {}
    bool Show(const eng::NotificationRequest& r) override {
        seen->push_back(r.title);
        return works;
    }
};

eng::NotificationRequest Request(std::string title, double delay) {
    eng::NotificationRequest r;
    r.title = std::move(title);
    r.delaySeconds = delay;
    return r;
}

// Each request waits in the service's own queue and is shown once its delay
// has passed; a delay of 0 or less is due at once; none replaces another.
TEST(Notifications, TheQueueShowsEachAtItsTime) {
    std::vector<std::string> seen;
    eng::Notifications service;
    service.SetBackend(std::make_unique<Recorder>(&seen));
    service.ShowDue(100.0);
    service.Schedule(Request("later", 60.0));
    service.Schedule(Request("now", 0.0));
    service.Schedule(Request("past", -5.0));
    service.Schedule(Request("later too", 60.0));
    service.ShowDue(100.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"now", "past"}));
    service.ShowDue(159.9);
    EXPECT_EQ(seen.size(), 2u);
    service.ShowDue(160.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"now", "past", "later", "later too"}));
    EXPECT_EQ(service.pending(), 0u);
    service.ShowDue(1000.0);
    EXPECT_EQ(seen.size(), 4u) << "shown twice";
}

TEST(Notifications, WithoutAServiceTheyAreLoggedAndTheGameGoesOn) {
    std::vector<std::string> seen;
    eng::Notifications service;
    auto recorder = std::make_unique<Recorder>(&seen);
    recorder->works = false;
    service.SetBackend(std::move(recorder));
    service.Schedule(Request("Daily Missions", 0.0));
    service.ShowDue(1.0);
    EXPECT_EQ(service.shown().size(), 1u);
    service.SetBackend(nullptr);
    service.Schedule(Request("ADS Cases", 0.0));
    service.ShowDue(2.0);
    EXPECT_EQ(service.shown().size(), 2u);
}

TEST(UrlOpener, OnlyPlainWebAddressesAreOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://crestline.example/store", true},
        {"http://crestline.example/c?id=3&x=1", true},
        {"", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://a.example/ x", false},
        {"https://a.example/\"; rm -rf ~", false},
        {"https://a.example/\n", false},
        {"ftp://a.example", false},
    };
    std::vector<std::string> opened;
    eng::UrlOpener::SetHandler([&](const std::string& url) { opened.push_back(url); });
    for (auto [url, ok] : cases) {
        EXPECT_EQ(eng::UrlOpener::IsOpenable(url), ok) << url;
        EXPECT_EQ(eng::UrlOpener::Open(url), ok) << url;
    }
    eng::UrlOpener::SetHandler(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://crestline.example/store", "http://crestline.example/c?id=3&x=1"}));
}

} // namespace
