// A long level's run controller, end screen, gates and level-up arches in a
// small world built in code, and the scoring rules they share.
#include <gtest/gtest.h>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "progression/DestrGatesCount.h"
#include "progression/EndLevelLoong.h"
#include "progression/EndScreenLoong.h"
#include "progression/GasLoong.h"
#include "progression/LevelUpStation.h"
#include "progression/LongLevelRules.h"
#include "vehicle/TouchButton.h"

namespace {

using game::LongLevelRules::Bonus;
using game::LongLevelRules::IsNewRecord;
using game::LongLevelRules::MetresText;

// A tie goes to the even neighbour: 10% of 15 is 1.5 and gives 2, 10% of 25 is 2.5 and also gives
// 2, and 10% of 35 is 3.5 and gives 4. Rounding ties up would turn the second case into 3. Zero
// coins or a zero percentage give no bonus.
TEST(LongLevelRules, BonusRoundsHalvesToEven) {
    struct Case { int coins; float percent; int bonus; };
    for (const Case& c : {Case{15, 10, 2}, Case{25, 10, 2}, Case{35, 10, 4}, Case{0, 25, 0}, Case{100, 0, 0},
                          Case{51, 30, 15}}) {
        SCOPED_TRACE(c.coins);
        EXPECT_EQ(Bonus(c.coins, c.percent), c.bonus);
    }
}

// Both sides are compared as rounded metres. Against a stored 1234, a run of 1234.4 rounds to the
// same number and is no record, while 1234.6 rounds to 1235 and is one. A first run of 0.4 m
// rounds to 0 and does not count, and neither does a NaN distance.
TEST(LongLevelRules, RecordsAndDistancesAreWholeMetres) {
    struct Case { float stored, run; bool record; };
    for (const Case& c : {Case{0, 0.4f, false}, Case{0, 12.6f, true}, Case{1234, 1234.4f, false},
                          Case{1234, 1234.6f, true}, Case{1234, 1000, false}, Case{0, NAN, false}}) {
        SCOPED_TRACE(c.run);
        EXPECT_EQ(IsNewRecord(c.stored, c.run), c.record);
    }
    // 1234.5 lies exactly between two metres and goes to the even 1234. Thousands are grouped with
    // a comma.
    EXPECT_EQ(MetresText(1234.5f), "1,234m");
    EXPECT_EQ(MetresText(0.0f), "0m");
    // The limit is exclusive: 50 coins are not enough for the offer, 51 are.
    EXPECT_FALSE(game::LongLevelRules::DoublePrizeOffered(50));
    EXPECT_TRUE(game::LongLevelRules::DoublePrizeOffered(51));
}

// The run controller with its end screen and fuel, and nothing else of a scene.
struct LongRun {
    // Declared before the world, so it is destroyed after it.
    core::SaveStore store;
    eng::World world;
    game::EndLevelLoong* run = nullptr;
    game::EndScreenLoong* screen = nullptr;
    game::GasLoong* fuel = nullptr;
    game::TouchButton* pedals = nullptr;
    eng::GameObject* doubleButton = nullptr;
    eng::Text* coinsLabel = nullptr;
    eng::Text* bestLabel = nullptr;

    // The labels, the button and the fuel are not handed to the run or the end screen here, so the
    // components have to reach them through the world. Keep the object names and parents exactly
    // as they are, odd spellings included.
    LongRun() {
        core::SaveStore::SetCurrent(&store);
        eng::GameObject& panel = world.CreateObject("InputEasyLoong");
        pedals = &panel.AddComponent<game::TouchButton>();
        fuel = &panel.AddComponent<game::GasLoong>();
        // A full tank lasts five seconds, and the frame counts of the fuel test are built on this
        // figure.
        fuel->TimeToCheck = 5.0f;
        eng::GameObject& end = world.CreateObject("EndScreenLoong");
        screen = &end.AddComponent<game::EndScreenLoong>();
        coinsLabel = &world.CreateObject("CoinsText_end", &end.transform()).AddComponent<eng::Text>();
        bestLabel = &world.CreateObject("BestLegth", &end.transform()).AddComponent<eng::Text>();
        doubleButton = &world.CreateObject("DoubleButton", &end.transform());
        run = &world.CreateObject("EndOfGameLoong").AddComponent<game::EndLevelLoong>();
        // One frame lets the components start before a test calls them.
        world.Frame(1.0f / 60.0f);
    }
    // This body runs before the members are destroyed, so the global pointer is cleared while the
    // store still exists.
    ~LongRun() { core::SaveStore::SetCurrent(nullptr); }
};

// The run collects 40 + 15 = 55 coins and the 10% bonus adds 6, so 61 are paid on top of the 100
// already saved.
TEST(LongLevelRun, EndsOncePayingTheCoinsWithBonusAndTheDoublePrizeOnce) {
    LongRun t;
    core::keys::SetCoins(100, t.store);
    t.run->WinCof = 10.0f;
    t.run->AddCoins(40);
    t.run->AddCoins(15);
    t.run->EndLevel();
    EXPECT_EQ(core::keys::Coins(t.store), 100 + 55 + 6);  // 5.5 rounds to 6
    // The payout is also kept under its own key, which is what the double prize pays out a second
    // time.
    EXPECT_EQ(core::keys::LongRunCoins(t.store), 61);
    EXPECT_TRUE(t.doubleButton->activeSelf());
    EXPECT_EQ(t.coinsLabel->text, "61");
    // A crash after the end, or leaving from the pause menu, pays nothing more.
    t.run->EndLevel();
    // Coins picked up after the end must not reach the saved total, which stays at 161.
    t.run->AddCoins(30);
    EXPECT_EQ(core::keys::Coins(t.store), 161);

    // Doubling pays the kept 61 again, giving 222, and sets the kept amount to 0. That is why the
    // second call below adds nothing, even though it bypasses the hidden button.
    t.screen->DoublePrize();
    EXPECT_EQ(core::keys::Coins(t.store), 161 + 61);
    EXPECT_EQ(core::keys::LongRunCoins(t.store), 0);
    EXPECT_EQ(t.coinsLabel->text, "122");
    EXPECT_FALSE(t.doubleButton->activeSelf());
    t.screen->DoublePrize();
    EXPECT_EQ(core::keys::Coins(t.store), 222);
}

// The driving panel follows the coins and the best distance, in whole metres,
// however small the step that changes what it shows.
TEST(LongLevelRun, TheDrivingPanelShowsTheCoinsAndTheBestDistanceSoFar) {
    LongRun t;
    auto& coins = t.world.CreateObject("CoinsText_game").AddComponent<eng::Text>();
    auto& metres = t.world.CreateObject("Distance_text").AddComponent<eng::Text>();
    // The placeholders prove that the first step really writes "0" and "0m". A panel that skips
    // writing while its values are still zero would leave the dashes standing.
    coins.text = "-";
    metres.text = "-";
    t.fuel->CoinsText_game = &coins;
    t.fuel->Distance_text = &metres;
    // The spawn point keeps its default position, so the x given to the car in each step is the
    // distance driven.
    t.run->SpawnPoint = &t.world.CreateObject("SpawnPoint");
    eng::GameObject& car = t.world.CreateObject("Car");
    t.run->Player = &car;
    struct Step {
        float x;
        int coinsAdded;
        const char* coinsShown;
        const char* metresShown;
    } steps[] = {
        {0.0f, 0, "0", "0m"},
        {12.4f, 10, "10", "12m"},
        {12.6f, 0, "10", "13m"},
        {5.0f, 15, "25", "13m"}, // rolled back: the best stays
        {1500.2f, 0, "25", "1,500m"},
    };
    for (const Step& s : steps) {
        car.transform().localPosition = {s.x, 0.0f, 0.0f};
        // Coins go in before the frame, because the labels are checked right after it.
        if (s.coinsAdded) t.run->AddCoins(s.coinsAdded);
        t.world.Frame(1.0f / 60.0f);
        EXPECT_EQ(coins.text, s.coinsShown) << s.x;
        EXPECT_EQ(metres.text, s.metresShown) << s.x;
    }
    // Another label put in its place shows the figures at once.
    auto& other = t.world.CreateObject("Distance_text2").AddComponent<eng::Text>();
    // The distance has not changed since the last step, so a panel that compares only the number
    // would leave this new label blank. What was last shown has to be tied to the label as well.
    t.fuel->Distance_text = &other;
    t.world.Frame(1.0f / 60.0f);
    EXPECT_EQ(other.text, "1,500m");
}

TEST(LongLevelRun, FiftyCoinsOfferNoDoublePrizeAndTheBestShownIsTheOldRecord) {
    LongRun t;
    // The old record must be saved before the run ends. The label shows this 300 while the store
    // already holds the new value, 412.7 rounded to 413.
    core::keys::SetLongLevelRecord(0, 300.0f, t.store);
    t.run->AddCoins(50);
    t.run->maxDistance = 412.7f;
    t.run->EndLevel();
    EXPECT_FALSE(t.doubleButton->activeSelf());
    EXPECT_EQ(t.bestLabel->text, "300m");
    EXPECT_EQ(core::keys::LongLevelRecord(0, t.store), 413.0f);
}

// In the scene the end screen sleeps until the run ends; a first record's
// badge must still be up frames after the screen came on.
TEST(LongLevelRun, TheNewRecordBadgeStaysUpOnAScreenThatWokeAtTheEnd) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    {
        eng::World world;
        eng::GameObject& end = world.CreateObject("EndScreenLoong");
        // Put to sleep before the component is added, so the screen first starts when EndLevel
        // wakes it.
        end.SetActive(false);
        end.AddComponent<game::EndScreenLoong>();
        eng::GameObject& badge = world.CreateObject("NewRecorAnim", &end.transform());
        badge.SetActive(false);
        auto* run = &world.CreateObject("EndOfGameLoong").AddComponent<game::EndLevelLoong>();
        world.Frame(1.0f / 60.0f);
        run->maxDistance = 407.0f;
        run->EndLevel();
        // Several frames are needed because the screen's own start comes after EndLevel has
        // switched the badge on. A start that reset the badge would hide it here.
        for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);
        EXPECT_TRUE(end.activeSelf());
        EXPECT_TRUE(badge.activeSelf());
        EXPECT_EQ(core::keys::LongLevelRecord(0, store), 407.0f);
    }
    core::SaveStore::SetCurrent(nullptr);
}

TEST(LongLevelRun, EmptyTankKillsThePedalsAndAStationInTheGraceTimeRevivesThem) {
    LongRun t;
    t.fuel->start = true;
    // 302 frames are about 5.03 s, just past the five-second tank. The two extra frames absorb the
    // rounding of summed frame times.
    for (int i = 0; i < 60 * 5 + 2; ++i) t.world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(t.fuel->empty);
    EXPECT_TRUE(t.pedals->empty);
    for (int i = 0; i < 60 * 2; ++i) t.world.Frame(1.0f / 60.0f);
    t.fuel->Refill();  // a station one second before the run would end
    EXPECT_FALSE(t.pedals->empty);
    // These two seconds carry the run past the moment it would have ended, about 8 s in, so a
    // pending end that survived the refill would show. The refilled tank drops from 5 to 3
    // meanwhile.
    for (int i = 0; i < 60 * 2; ++i) t.world.Frame(1.0f / 60.0f);
    EXPECT_FALSE(t.fuel->empty);
    EXPECT_FALSE(t.run->end);
    EXPECT_NEAR(t.fuel->TimerCheck, 3.0f, 0.05f);
}

TEST(LongLevelRun, GatesPayTheirCoinsAndArchesRaiseTheCarLevelOnce) {
    LongRun t;
    core::keys::SetCurrentCar(2, t.store);
    struct Case { bool gate; bool sfxOff; };
    for (const Case& c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
        eng::GameObject& o = t.world.CreateObject("Gate");
        auto& gate = o.AddComponent<game::DestrGatesCount>();
        gate.Gate = c.gate;
        gate.sfxOn = !c.sfxOff;
        gate.AddScore(10);
    }
    // Three gates of 10 coins each pay in full, whatever the Gate flag or the sound setting.
    EXPECT_EQ(t.run->coins, 30);

    eng::GameObject& carObject = t.world.CreateObject("Car");
    carObject.tag = "Player";
    auto& arch = t.world.CreateObject("LevelUp1").AddComponent<game::LevelUpStation>();
    arch.LevelUp = 2;
    // The car passes the arch twice, but the points of car 2 rise by LevelUp once, to 2 and not 4.
    arch.PlayerEntered(carObject);
    arch.PlayerEntered(carObject);
    EXPECT_EQ(core::keys::CarLevelPoints(2, t.store), 2);
}

} // namespace
