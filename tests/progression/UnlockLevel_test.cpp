#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "progression/CupManager.h"
#include "progression/MissionsManager.h"
#include "progression/UnlockLevel.h"

namespace {

namespace keys = core::keys;

struct ButtonWorld {
    core::SaveStore store;
    eng::World world;
    game::MissionsManager* carrier = nullptr;

    ButtonWorld() {
        core::SaveStore::SetCurrent(&store);
        carrier = &world.CreateObject("MissionsGO").AddComponent<game::MissionsManager>();
    }
    ~ButtonWorld() { core::SaveStore::SetCurrent(nullptr); }

    game::UnlockLevel& Button(int level, bool boss = false, int bossNum = 0, int groupSize = 0, int toUnlock = 0) {
        eng::GameObject& o = world.CreateObject("LevelButton" + std::to_string(level));
        o.AddComponent<eng::UIImage>().color = eng::Color(70, 150, 70, 255);
        o.AddComponent<eng::Button>();
        auto& u = o.AddComponent<game::UnlockLevel>();
        u.Level = level;
        u.Boss = boss;
        u.BossNum = bossNum;
        u.BossMisssionsNum = groupSize;
        u.LevelToUnlock = toUnlock;
        u.BossImageDef = "boss_beaten";
        u.LockIcon = &world.CreateObject("Lock", &o.transform());
        return u;
    }
};

// Plain level buttons: only the level's own key decides, and a closed button
// keeps its world colour under the dark tint.
TEST(UnlockLevel, LevelKeyDecidesPressableAndTint) {
    const struct {
        const char* name;
        int stored;  // -1: key missing
        bool open;
    } cases[] = {{"missing key", -1, false}, {"key 0", 0, false}, {"key 1", 1, true}, {"key 2 is not 1", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonWorld w;
        if (c.stored >= 0) w.store.SetInt(keys::kLevel.Of(3), c.stored);
        game::UnlockLevel& u = w.Button(3);
        w.world.Frame(1.0f / 60.0f);
        auto* button = u.gameObject().GetComponent<eng::Button>();
        EXPECT_EQ(button->interactable, c.open);
        const eng::Color tint = c.open ? game::UnlockLevel::kOpen : game::UnlockLevel::kClosed;
        EXPECT_EQ(button->normalColor, tint);
        EXPECT_EQ(button->disabledColor, tint);
        EXPECT_EQ(u.gameObject().GetComponent<eng::UIImage>()->color, eng::Color(70, 150, 70, 255));
        EXPECT_EQ(u.LockIcon->activeSelf(), !c.open);
    }
}

// A boss group of three: two done marks the next race as the last mission;
// three done opens the boss level; a beaten boss cannot be raced again.
TEST(UnlockLevel, BossGroupCountsMissionsAndOpensTheBossLevel) {
    const struct {
        const char* name;
        std::vector<int> done;  // mission numbers of boss 1 that are done
        bool beaten;
        bool last;
        bool bossLevelOpen;
        bool pressable;
    } cases[] = {
        {"none done", {}, false, false, false, true},
        {"one done", {0}, false, false, false, true},
        {"two done: the next is the last", {0, 2}, false, true, false, true},
        {"all three: boss level opens", {0, 1, 2}, false, false, true, true},
        {"beaten boss", {0, 1, 2}, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonWorld w;
        keys::SetLevelOpen(5, w.store);
        for (int m : c.done) keys::SetMissionCompleted(1, m, w.store);
        if (c.beaten) keys::SetBossBeaten(1, w.store);
        game::UnlockLevel& u = w.Button(5, true, 1, 3, 9);
        w.world.Frame(1.0f / 60.0f);
        EXPECT_EQ(u.MissionsComplited, int(c.done.size()));
        EXPECT_EQ(u.last, c.last);
        EXPECT_EQ(keys::LevelOpen(9, w.store), c.bossLevelOpen);
        EXPECT_EQ(u.gameObject().GetComponent<eng::Button>()->interactable, c.pressable);
        EXPECT_EQ(u.gameObject().GetComponent<eng::UIImage>()->sprite, c.beaten ? "boss_beaten" : "");
    }
}

TEST(UnlockLevel, LevelPressEndsTheCupAndMarksTheLastMission) {
    ButtonWorld w;
    auto& cup = w.world.CreateObject("Cups").AddComponent<game::CupManager>();
    cup.CupOn = true;
    cup.cupLevels.emplace_back("Forest", 1, "Sunn", "Sunny", "Dirt");
    keys::SetLevelOpen(5, w.store);
    keys::SetMissionCompleted(1, 0, w.store);
    keys::SetMissionCompleted(1, 1, w.store);
    game::UnlockLevel& u = w.Button(5, true, 1, 3, 9);
    w.world.Frame(1.0f / 60.0f);
    u.LastMissionSet();
    EXPECT_FALSE(cup.CupOn);
    EXPECT_TRUE(cup.cupLevels.empty());
    EXPECT_TRUE(w.carrier->LastMission);
}

TEST(UnlockLevel, DeveloperShortcutLeavesTheGroupOneShort) {
    ButtonWorld w;
    game::UnlockLevel& u = w.Button(5, true, 2, 3, 9);
    keys::SetMissionCompleted(2, 1, w.store);
    w.store.SetInt(keys::kBossRewardSideDecal.Of(0), 1);
    u.activatelastmission();
    EXPECT_TRUE(keys::MissionCompleted(2, 0, w.store));
    EXPECT_FALSE(keys::MissionCompleted(2, 1, w.store));
    EXPECT_TRUE(keys::MissionCompleted(2, 2, w.store));
    EXPECT_EQ(w.store.GetInt(keys::kBossRewardSideDecal.Of(0)), 0);
    EXPECT_EQ(w.store.GetInt(keys::kBossRewardTopDecal.Of(0)), 0);
    EXPECT_EQ(w.store.GetInt(keys::kBossRewardRims.Of(0)), 0);
}

} // namespace
