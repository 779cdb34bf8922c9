#include <gtest/gtest.h>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "daily/DailyMission.h"
#include "daily/DailyMissionArt.h"
#include "daily/DailyMissionLoadProgress.h"
#include "daily/DailyMissionsManager.h"
#include "platform/GameObject.h"
#include "platform/TimedRewards.h"
#include "platform/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/MissionsManager.h"

using core::MissionCountType;
using core::MissionType;
using game::DailyMission;
using game::DailyMissionLoadProgress;
using game::DailyMissionsManager;

namespace {

constexpr double kMidnight = 1798070400.0; // 2026-12-24 00:00 UTC

// A garage with the board: the manager, three entries with their labels, and
// the board button with its countdown on a clock the test sets.
struct Board {
    core::SaveStore store;
    eng::World world;
    double clock = kMidnight + 14 * 3600 + 25 * 60 + 10;
    bool clockOk = true;
    DailyMissionsManager* manager = nullptr;
    DailyMission* entries[4] = {};
    DailyMissionLoadProgress* board = nullptr;
    eng::TimedRewards* timer = nullptr;
    eng::Button* button = nullptr;
    eng::GameObject* badge = nullptr;
    eng::Text* timerText = nullptr;

    Board() {
        core::SaveStore::SetCurrent(&store);
        world.CreateObject("MissionsGO").AddComponent<game::MissionsManager>();
        manager = &world.CreateObject("Daily").AddComponent<DailyMissionsManager>();
        for (int n = 1; n <= 3; ++n) SetSlot(n, MissionType::RefuelGass, MissionCountType::Any, 5, 0, 100);
        manager->LoadMissionProgress();
        for (int n = 1; n <= 3; ++n) entries[n] = &MakeEntry(n);
        // Made inactive so that the board wakes with its fields set, as from scene data.
        eng::GameObject& b = world.CreateObject("DailyButton");
        b.SetActive(false);
        button = &b.AddComponent<eng::Button>();
        b.AddComponent<eng::UIImage>();
        timer = &b.AddComponent<eng::TimedRewards>();
        timer->interval = 86400.0f;
        timer->instanceId = 2;
        timer->SetTimeSource([this] { return eng::ClockReading{clockOk, clockOk ? "" : "no clock", clock, 0}; });
        badge = &world.CreateObject("DailyMark");
        timerText = &world.CreateObject("DailyTimer").AddComponent<eng::Text>();
        board = &b.AddComponent<DailyMissionLoadProgress>();
        board->dm1 = entries[1];
        board->dm2 = entries[2];
        board->dm3 = entries[3];
        board->dailyMissionButton = button;
        board->dailyButtonImage1 = b.GetComponent<eng::UIImage>();
        board->dailyMark = badge;
        board->timeReward = timer;
        board->MissionTimer = timerText;
        b.SetActive(true);
    }
    ~Board() { core::SaveStore::SetCurrent(nullptr); }

    void SetSlot(int n, MissionType kind, MissionCountType q, int target, int extra, int prize) {
        core::keys::SetSlotKind(n, core::NameOf(kind));
        core::keys::SetSlotQualifier(n, core::NameOf(q));
        core::keys::SetSlotTarget(n, target);
        core::keys::SetSlotBinding(n, extra);
        core::keys::SetSlotPrize(n, prize);
    }

    DailyMission& MakeEntry(int n) {
        const std::string s = std::to_string(n);
        eng::GameObject& o = world.CreateObject("DailyMission" + s);
        auto& e = o.AddComponent<DailyMission>();
        e.missionNum = n;
        e.Description = &world.CreateObject("DailyDesc" + s).AddComponent<eng::LocalizedText>();
        e.PrizeIco = &world.CreateObject("DailyPrizeIco" + s);
        e.TakePrize = &world.CreateObject("TakePrize" + s);
        e.Complited = &world.CreateObject("DailyDone" + s);
        e.AddDescr = &world.CreateObject("DailyPic" + s).AddComponent<eng::UIImage>();
        e.KindPicture = &world.CreateObject("DailyKindPic" + s).AddComponent<eng::UIImage>();
        e.AddCar = {"car0", "car1", "car2", "car3"};
        e.AddLevel = {"forest", "port", "canyon", "cliff", "desert", "winter", "city", "cave"};
        e.AddObj = {"gates", "copter"};
        e.PrizeText = &world.CreateObject("DailyPrize" + s).AddComponent<eng::Text>();
        e.StateText = &world.CreateObject("DailyState" + s).AddComponent<eng::Text>();
        e.StateSlider = &world.CreateObject("DailySlider" + s).AddComponent<eng::Slider>();
        return e;
    }

    void Frame() { world.Frame(1.0f / 60.0f); }
};

TEST(DailyBoard, LockedUntilTheCountdownKnowsTheTimeThenTicking) {
    Board b;
    EXPECT_FALSE(b.button->interactable);
    b.Frame();
    EXPECT_TRUE(b.button->interactable);
    EXPECT_TRUE(b.board->ticking());
    EXPECT_EQ(b.board->dailyButtonImage1->color, eng::Color(50, 50, 50, 255));
    EXPECT_TRUE(b.badge->activeSelf());
}

TEST(DailyBoard, AClockThatFailsLeavesTheBoardLockedButMissionsCount) {
    Board b;
    b.clockOk = false;
    b.Frame();
    b.Frame();
    EXPECT_FALSE(b.button->interactable);
    EXPECT_FALSE(b.board->ticking());
    EXPECT_EQ(b.board->dailyButtonImage1->color, eng::Color(90, 90, 90, 255));
    b.manager->MissionCountUpdate(1, MissionType::RefuelGass, MissionCountType::Any);
    EXPECT_EQ(b.manager->mCount[1], 1);
}

TEST(DailyBoard, ProgressBeyondTheTargetShowsFullAndOffersThePrizeOnce) {
    Board b;
    b.Frame();
    DailyMission& e = *b.entries[1];
    b.manager->mCount[1] = 12;
    e.missionCount = 10;
    e.CheckMissionStatus(1);
    EXPECT_EQ(e.StateText->text, "10/10");
    EXPECT_FLOAT_EQ(e.StateSlider->normalizedValue(), 1.0f);
    EXPECT_TRUE(e.TakePrize->activeSelf());
    EXPECT_TRUE(e.PrizeIco->activeSelf());
    EXPECT_FALSE(e.Complited->activeSelf());
    EXPECT_EQ(e.PrizeText->text, "100");

    core::keys::SetCoins(1000);
    e.TakeMissionPrize();
    e.TakeMissionPrize();
    EXPECT_EQ(core::keys::Coins(), 1100);
    EXPECT_TRUE(core::keys::SlotPrizeTaken(1));
    EXPECT_FALSE(e.TakePrize->activeSelf());
    EXPECT_FALSE(e.PrizeIco->activeSelf());
    EXPECT_TRUE(e.Complited->activeSelf());
    // An unfinished entry pays nothing either.
    b.entries[2]->TakeMissionPrize();
    EXPECT_EQ(core::keys::Coins(), 1100);
}

TEST(DailyBoard, TheBadgeHidesWhenEveryPrizeIsTakenAndReturnsAfterTheRenewal) {
    Board b;
    b.manager->DMB1 = b.manager->DMB2 = b.manager->DMB3 = {
        {"", MissionType::EarnMoney, MissionCountType::Any, 500, 0, 50}};
    b.Frame();
    for (int n = 1; n <= 3; ++n) b.manager->mCount[size_t(n)] = 5;
    b.board->UpdateOnStartMark();
    for (int n = 1; n <= 3; ++n) b.entries[n]->TakeMissionPrize();
    b.Frame();
    EXPECT_FALSE(b.badge->activeSelf());

    // Still running: nothing changes.
    b.timer->ClaimReward(0);
    b.board->ResetDailyMissions();
    b.Frame();
    EXPECT_FALSE(b.badge->activeSelf());
    EXPECT_EQ(core::keys::SlotKind(1), "RefuelGass");

    b.timer->SetRemainingSeconds(0.0);
    b.board->ResetDailyMissions();
    b.Frame();
    EXPECT_TRUE(b.badge->activeSelf());
    EXPECT_EQ(core::keys::SlotKind(1), "EarnMoney");
    EXPECT_FALSE(core::keys::SlotPrizeTaken(1));
    EXPECT_EQ(b.entries[1]->StateText->text, "0/500");
    EXPECT_TRUE(b.entries[1]->PrizeIco->activeSelf());
    EXPECT_FALSE(b.entries[1]->TakePrize->activeSelf());
}

TEST(DailyBoard, RenewalEndsTheCountdownAtTheNextNineOClock) {
    struct Case {
        int h, m, s;
        const char* shows;
    } cases[] = {{14, 25, 10, "18:34:50"}, {8, 0, 0, "01:00:00"}, {9, 0, 0, "24:00:00"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.shows);
        Board b;
        b.clock = kMidnight + k.h * 3600 + k.m * 60 + k.s;
        b.Frame(); // the first day: aligned without a renewal
        b.board->UpdateTextInfo();
        EXPECT_EQ(b.timerText->text, k.shows);
        EXPECT_EQ(core::keys::SlotKind(1), "RefuelGass");
        b.timer->SetRemainingSeconds(0.0);
        b.board->ResetDailyMissions();
        b.board->UpdateTextInfo();
        EXPECT_EQ(b.timerText->text, k.shows);
    }
}

TEST(DailyBoard, EachKindHasItsPhraseAndPicture) {
    struct Case {
        MissionType kind;
        MissionCountType q;
        int extra;
        const char* phrase;
        const char* picture;
    } cases[] = {
        {MissionType::DestryObjects, MissionCountType::Gates, 0, "DestroyObjects", "gates"},
        {MissionType::DestryObjects, MissionCountType::Copter, 0, "DestroyObjects", "copter"},
        {MissionType::DestryObjects, MissionCountType::Any, 0, "DestroyObjects", ""},
        {MissionType::DestroyCar, MissionCountType::Car, 3, "DestroyCar", "car3"},
        {MissionType::DriveDistance, MissionCountType::Car, 1, "DriveDistance", "car1"},
        {MissionType::DriveDistance, MissionCountType::Any, 1, "DriveDistance", ""},
        {MissionType::PaintCar, MissionCountType::Car, 9, "PaintCar", ""}, // no such picture
        {MissionType::CompliteTrack, MissionCountType::Canyon, 0, "CompliteTrack", "canyon"},
        {MissionType::CompliteTrack, MissionCountType::Desert, 0, "CompliteTrack", "desert"},
        {MissionType::CompliteTrack, MissionCountType::Cave, 0, "CompliteTrack", "cave"},
        {MissionType::CompliteTrack, MissionCountType::Any, 0, "CompliteTrack", ""},
        {MissionType::SpendMoney, MissionCountType::Any, 0, "SpendMoney", ""},
        {MissionType::CompliteDailyMission, MissionCountType::Any, 0, "CompliteDailyMission", ""},
    };
    Board b;
    DailyMission& e = *b.entries[1];
    for (const Case& k : cases) {
        SCOPED_TRACE(k.phrase);
        e.missionType = k.kind;
        e.missionCountType = k.q;
        e.missionAddCount = k.extra;
        e.CheckMissionStatus(1);
        EXPECT_EQ(e.Description->phrase, k.phrase);
        EXPECT_EQ(e.PictureName(), k.picture);
        EXPECT_EQ(e.AddDescr->gameObject().activeSelf(), *k.picture != '\0');
        // Without a picture of its own the frame shows the kind's, never stays empty.
        EXPECT_EQ(e.KindPicture->gameObject().activeSelf(), *k.picture == '\0');
    }
    // Every kind has a kind picture that is painted.
    for (int kind = 0; kind <= int(MissionType::CompliteDailyMission); ++kind) {
        const std::string name = DailyMission::KindPictureOf(MissionType(kind));
        SCOPED_TRACE(name);
        EXPECT_GT(game::DailyMissionArt::Paint(name.substr(std::string("art/daily/").size())).Width(), 0);
    }
}

} // namespace
