/*
 * Checks the local notifications and the garage's two requests, the community invitation and the
 * rating. Notification requests are first built and compared field by field, then scheduled
 * through a world's notification service. For the requests, Garage keeps one store and one set of
 * windows while Start adds a fresh OpenURL object per simulated visit, so the counts carry over
 * from start to start. Addresses go to a handler that records them instead of opening a page.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/GameObject.h"
#include "platform/UrlOpener.h"
#include "platform/World.h"
#include "rewards/NotificationScript.h"
#include "rewards/OpenURL.h"

using game::NotificationScript;
using game::OpenURL;

namespace {

TEST(NotificationScript, TitlesTextsAndIconsOfTheThreeKinds) {
    struct Case {
        NotificationScript::Kind kind;
        const char *title, *message, *icon;
    } cases[] = {
        {NotificationScript::Kind::FreeCase, "Free case", "Your free case is deliverd,open it now!", "bell"},
        {NotificationScript::Kind::DailyMissions, "Daily Missions", "New Daily Missions Available!", "clock"},
        {NotificationScript::Kind::AdsCases, "ADS Cases", "New cases for advertising!", "clock"},
    };
    for (const Case& k : cases) {
        // A negative delay shows that Build neither clamps nor rejects it.
        eng::NotificationRequest r = NotificationScript::Build(k.kind, -3.0);
        EXPECT_EQ(r.title, k.title);
        EXPECT_EQ(r.message, k.message);
        EXPECT_EQ(r.ticker, k.message);
        EXPECT_EQ(r.smallIcon, k.icon);
        EXPECT_EQ(r.delaySeconds, -3.0) << "the delay is passed on as it is";
        EXPECT_TRUE(r.sound);
        EXPECT_FALSE(r.vibrate);
        EXPECT_TRUE(r.light);
        EXPECT_EQ(r.largeIcon, "app_icon");
        EXPECT_GE(r.id, 0);
        // The id stays strictly below the largest 32-bit signed integer.
        EXPECT_LT(r.id, 2147483647);
    }
}

TEST(NotificationScript, TwoRefillsScheduleTwoWithTheirOwnIds) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    eng::World world;
    auto& script = world.CreateObject("Notifications").AddComponent<NotificationScript>();
    script.ScheduleAdsCases(3600.0f);
    script.ScheduleAdsCases(3600.0f);
    auto& service = world.System<eng::Notifications>();
    EXPECT_EQ(service.pending(), 2u);
    // Both were due after 3600 s, so 4000 s is late enough to show the two together.
    service.ShowDue(4000.0);
    ASSERT_EQ(service.shown().size(), 2u);
    EXPECT_NE(service.shown()[0].id, service.shown()[1].id);
    core::SaveStore::SetCurrent(nullptr);
}

// The garage's requests on a fresh install, and what each answer does.
struct Garage {
    core::SaveStore store;
    eng::World world;
    std::vector<std::string> opened;
    eng::GameObject *vk = nullptr, *rate = nullptr, *bonus = nullptr, *never = nullptr, *withBonus = nullptr,
                    *without = nullptr;

    Garage() {
        core::SaveStore::SetCurrent(&store);
        // The handler captures this and writes to opened, so the destructor has to remove it
        // before the members go.
        eng::UrlOpener::SetHandler([this](const std::string& url) { opened.push_back(url); });
        vk = &world.CreateObject("VKwindow");
        rate = &world.CreateObject("RateWindow");
        bonus = &world.CreateObject("bonus");
        never = &world.CreateObject("never");
        withBonus = &world.CreateObject("VkBonusB");
        without = &world.CreateObject("VkNoBonusB");
        // Both windows begin hidden, so one found active after a start was opened by that start.
        vk->SetActive(false);
        rate->SetActive(false);
    }
    ~Garage() {
        eng::UrlOpener::SetHandler(nullptr);
        core::SaveStore::SetCurrent(nullptr);
    }
    // One start of the garage scene.
    OpenURL& Start() {
        // Earlier Prompts objects stay in the world; a new one stands for the next visit to the
        // garage.
        eng::GameObject& o = world.CreateObject("Prompts");
        auto& p = o.AddComponent<OpenURL>();
        p.VKwindow = vk;
        p.RateWindow = rate;
        p.bonus = bonus;
        p.never = never;
        p.VkBonusB = withBonus;
        p.VkNoBonusB = without;
        p.StorePageAddress = "https://store.example/crestline";
        p.CommunityPageAddress = "https://community.example/crestline";
        // The fields are wired before this frame, which gives the new component its first run.
        world.Frame(1.0f / 60.0f);
        return p;
    }
};

TEST(Prompts, TheInvitationAtEveryFourthStartTheRatingAtEveryNinth) {
    Garage g;
    std::vector<int> invited, asked;
    for (int start = 1; start <= 18; ++start) {
        OpenURL& p = g.Start();
        if (g.vk->activeSelf()) invited.push_back(start);
        if (g.rate->activeSelf()) asked.push_back(start);
        // Without this a window opened at start 4 would still be active at start 5 and be recorded
        // again.
        p.CloseWindows(); // closed without an answer
    }
    // Closing is no refusal: the invitation returns after four more starts, and the rating after
    // nine more.
    EXPECT_EQ(invited, (std::vector<int>{4, 8, 12, 16}));
    EXPECT_EQ(asked, (std::vector<int>{9, 18}));
}

TEST(Prompts, TheBonusIsPaidOnceAndOnlyTheConfiguredAddressesOpen) {
    Garage g;
    core::keys::SetCoins(10);
    OpenURL& p = g.Start();
    p.AskVkJoin();
    EXPECT_TRUE(g.withBonus->activeSelf());
    EXPECT_FALSE(g.without->activeSelf());
    p.VKbonus();
    // The second press comes before any frame has run, so the guard against paying twice cannot
    // depend on the window having closed.
    p.VKbonus();
    // 150 frames of 1/60 s are 2.5 s, enough for the bonus to be paid and the window to close. The
    // balance goes from 10 to 1010, one payment of 1000.
    for (int i = 0; i < 150; ++i) g.world.Frame(1.0f / 60.0f);
    EXPECT_EQ(core::keys::Coins(), 1010);
    EXPECT_FALSE(g.vk->activeSelf());
    p.OpenVKwindow(); // from the menu: no bonus offered
    EXPECT_FALSE(g.bonus->activeSelf());
    EXPECT_TRUE(g.without->activeSelf());
    p.VKnoBonus();
    p.Rate();
    // Four calls, two of them the repeated bonus press, leave three openings in this order.
    EXPECT_EQ(g.opened, (std::vector<std::string>{"https://community.example/crestline",
                                                  "https://community.example/crestline",
                                                  "https://store.example/crestline"}));
    // Answered for good: no more counting or asking.
    for (int start = 0; start < 20; ++start) g.Start().CloseWindows();
    // Both counts still stand at 1 after twenty further starts, so an answered request no longer
    // advances its count.
    EXPECT_EQ(g.store.GetInt("openVkWindow"), 1); // as at the first start
    EXPECT_EQ(g.store.GetInt("openRatewindow"), 1);
}

} // namespace
