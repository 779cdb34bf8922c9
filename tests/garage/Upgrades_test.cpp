#include "GarageFixture.h"

#include "garage/CarLvl.h"
#include "garage/UpgradeInfo.h"
#include "garage/UpgradePrice.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIImage.h"
#include "vehicle/CarUpgrades.h"

namespace {

const std::vector<CarSpec> kTwoCars = {{0, 0}, {0, 800}};
const std::vector<int> kThresholds = {0, 2, 5, 9, 14, 20, 27, 35, 44, 54, 65};

struct KindCase {
    const char* name;
    void (game::NavigationS::*buy)();
    const char* level;
    const char* price;
    int window; // the OpenUpdateWindow number
};
const KindCase kKinds[] = {
    {"engine", &game::NavigationS::BuyEngine, "EngineU", "EnginePrice", 0},
    {"acceleration", &game::NavigationS::BuyAccel, "AccelU", "AccelPrice", 1},
    {"suspension", &game::NavigationS::BuySuspension, "SuspentionU", "SuspentionPrice", 2},
    {"wheels", &game::NavigationS::BuyWheels, "WheelsU", "WheelsPrice", 3},
};

} // namespace

// The garage with its upgrade panel: labels, markers and buy windows per kind,
// and the car level with its bar, buttons and locks.
class UpgradeTest : public GarageTest {
protected:
    struct Panel {
        eng::Text* price;
        eng::Text* level;
        eng::GameObject* max;
        eng::GameObject* window;
        eng::GameObject* button;
        eng::GameObject* lock;
        eng::LocalizedText* lockLabel;
    };

    void BuildPanel(const std::vector<CarSpec>& cars, bool start = true) {
        Build(cars, false);
        auto label = [&](const std::string& name) { return &world.CreateObject(name).AddComponent<eng::Text>(); };
        auto object = [&](const std::string& name) { return &world.CreateObject(name); };
        panelRoot = &world.CreateObject("UpgradePanel");
        panelRoot->SetActive(false);
        lvl = &panelRoot->AddComponent<game::CarLvl>();
        lvl->NS = nav;
        lvl->LevelUpList = kThresholds;
        lvl->CarLvl_slider = &world.CreateObject("CarLvlBar").AddComponent<eng::Slider>();
        lvl->CarLvl_num = label("CarLvlNum");
        for (int k = 0; k < 4; ++k) {
            std::string n = kKinds[k].name;
            Panel& p = panels[k];
            p = {label(n + "Price"), label(n + "Level"), object(n + "Max"), object(n + "Window"),
                 object(n + "Button"), object(n + "Lock"), nullptr};
            p.window->SetActive(false);
            eng::GameObject& lockText = world.CreateObject(n + "LockText");
            lockText.transform().SetParent(&p.lock->transform());
            lockText.AddComponent<eng::Text>();
            p.lockLabel = &lockText.AddComponent<eng::LocalizedText>();
            p.lockLabel->phrase = "UpgNeedsCarLevel";
        }
        nav->EnginePrice = panels[0].price, nav->AccelPrice = panels[1].price;
        nav->SuspentionPrice = panels[2].price, nav->WheelsPrice = panels[3].price;
        nav->EngineUpd = panels[0].level, nav->AccelUpd = panels[1].level;
        nav->SuspentionUpd = panels[2].level, nav->WheelsUpd = panels[3].level;
        nav->EngineMax = panels[0].max, nav->AccelMax = panels[1].max;
        nav->SuspentionMax = panels[2].max, nav->WheelsMax = panels[3].max;
        nav->EngineUW = panels[0].window, nav->AccelUW = panels[1].window;
        nav->SuspentionUW = panels[2].window, nav->WheelsUW = panels[3].window;
        lvl->EngineButton = panels[0].button, lvl->AccelButton = panels[1].button;
        lvl->SuspentionButton = panels[2].button, lvl->WheelsButton = panels[3].button;
        lvl->EngineLock = panels[0].lock, lvl->AccelLock = panels[1].lock;
        lvl->SuspentionLock = panels[2].lock, lvl->WheelsLock = panels[3].lock;
        if (start) Frame();
    }

    // Which of the four upgrade buttons show, as "EASW" with '-' for a locked kind.
    std::string Buttons() const {
        std::string s;
        const char letters[] = "EASW";
        for (int k = 0; k < 4; ++k) {
            EXPECT_NE(panels[k].button->activeSelf(), panels[k].lock->activeSelf()) << kKinds[k].name;
            s += panels[k].button->activeSelf() ? letters[k] : '-';
        }
        return s;
    }

    void SetPoints(int points) { store.SetInt("CarLvl0", points); }

    Panel panels[4] = {};
    eng::GameObject* panelRoot = nullptr;
    game::CarLvl* lvl = nullptr;
};

TEST(UpgradePrice, FollowsTheCurveInHundredsWithHalvesToEven) {
    struct Case {
        int paid, level, next;
    } cases[] = {
        {1000, 1, 2000}, {2000, 2, 3900}, {3900, 3, 7200}, {7200, 4, 12800}, {12800, 5, 21600},
        {21600, 6, 34500}, {34500, 7, 51700}, {51700, 8, 72100}, {72100, 9, 92400}, {92400, 10, 107300},
        {150, 1, 300},     {300, 2, 600},     {600, 3, 1100},
        {3625, 1, 7200}, // 72.5 hundreds: down to the even 72
        {3675, 1, 7400}, // 73.5 hundreds: up to the even 74
        {0, 1, 0},         {0, 7, 0},
        {2000000000, 1, std::numeric_limits<int>::max()}, // past the int range: held at the top
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::NextUpgradePrice(c.paid, c.level), c.next) << c.paid << " at level " << c.level;
}

TEST_F(UpgradeTest, EveryKindClimbsItsOwnPriceCurveThroughTheBuyOperation) {
    const int curve[] = {1000, 2000, 3900, 7200, 12800, 21600, 34500, 51700, 72100, 92400};
    for (const KindCase& kind : kKinds) store.SetInt(kind.price + std::string("0"), 1000);
    BuildPanel(kTwoCars);
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        int coins = 500000;
        store.SetInt("Coins", coins);
        for (int level = 0; level < 10; ++level) {
            ASSERT_EQ(Pref(kind.price + std::string("0")), curve[level]) << "price of level " << level + 1;
            (nav->*kind.buy)();
            coins -= curve[level];
            EXPECT_EQ(Pref("Coins"), coins);
            EXPECT_EQ(Pref(kind.level + std::string("0")), level + 1);
        }
        EXPECT_EQ(Pref(kind.price + std::string("0")), 107300); // stored, never used
        EXPECT_EQ(Pref(kind.level + std::string("1")), 0) << "the other car keeps its levels";
        // At the top nothing more is sold.
        (nav->*kind.buy)();
        EXPECT_EQ(Pref("Coins"), coins);
        EXPECT_EQ(Pref(kind.level + std::string("0")), 10);
    }
}

TEST_F(UpgradeTest, AnOddStartPriceStaysInHundreds) {
    store.SetInt("EnginePrice0", 150);
    store.SetInt("Coins", 10000);
    BuildPanel(kTwoCars);
    std::vector<int> prices;
    for (int i = 0; i < 3; ++i) {
        nav->BuyEngine();
        prices.push_back(Pref("EnginePrice0"));
    }
    EXPECT_EQ(prices, (std::vector<int>{300, 600, 1100}));
    EXPECT_EQ(Pref("Coins"), 10000 - 150 - 300 - 600);
    EXPECT_EQ(panels[0].price->text, "1,100");
    EXPECT_EQ(panels[0].level->text, "3/10");
}

TEST_F(UpgradeTest, TooFewCoinsOpensTheShopAndChangesNothing) {
    store.SetInt("EnginePrice0", 1000);
    store.SetInt("Coins", 999);
    BuildPanel(kTwoCars);
    nav->OpenUpdateWindow(0);
    nav->BuyEngine();
    EXPECT_TRUE(Shown(shop));
    EXPECT_EQ(Pref("Coins"), 999);
    EXPECT_EQ(Pref("EngineU0"), 0);
    EXPECT_EQ(Pref("EnginePrice0"), 1000);
    EXPECT_TRUE(panels[0].window->activeSelf()) << "the buy window stays for another try";
}

TEST_F(UpgradeTest, AnUnseededPriceBuysForFreeAndStaysFree) {
    BuildPanel(kTwoCars);
    nav->BuyWheels();
    EXPECT_EQ(Pref("WheelsU0"), 1);
    EXPECT_EQ(Pref("WheelsPrice0"), 0);
    EXPECT_EQ(Pref("Coins"), 0);
    EXPECT_FALSE(Shown(shop));
}

TEST_F(UpgradeTest, PurchasesCountAsSpendingAndAsUpgrades) {
    BuildPanel(kTwoCars);
    store.SetInt("AccelPrice0", 1000);
    store.SetInt("Coins", 5000);
    daily->mt[1] = core::MissionType::SpendMoney;
    daily->mt[2] = core::MissionType::BuyUpgrate;
    daily->mt[3] = core::MissionType::PaintCar;
    for (int k = 1; k <= 3; ++k) daily->mct[size_t(k)] = core::MissionCountType::Any, daily->mCount[size_t(k)] = 0;
    nav->BuyAccel();
    nav->BuyAccel();
    EXPECT_EQ(daily->mCount[1], 3000);
    EXPECT_EQ(daily->mCount[2], 2);
    EXPECT_EQ(daily->mCount[3], 0);
    EXPECT_EQ(Pref("m2Count"), 2);
}

TEST_F(UpgradeTest, TheTopLevelShowsTheMaximumMarkerAndEmptyLabels) {
    store.SetInt("SuspentionU0", 9);
    store.SetInt("SuspentionPrice0", 500);
    store.SetInt("EnginePrice0", 1234);
    store.SetInt("Coins", 500);
    BuildPanel(kTwoCars);
    EXPECT_FALSE(panels[2].max->activeSelf());
    EXPECT_EQ(panels[2].level->text, "9/10");
    EXPECT_EQ(panels[2].price->text, "500");
    EXPECT_EQ(panels[0].level->text, "0/10");
    EXPECT_EQ(panels[0].price->text, "1,234");
    nav->OpenUpdateWindow(2);
    ASSERT_TRUE(panels[2].window->activeSelf());
    nav->BuySuspension();
    EXPECT_FALSE(panels[2].window->activeSelf());
    EXPECT_TRUE(panels[2].max->activeSelf());
    EXPECT_EQ(panels[2].price->text, " ");
    EXPECT_EQ(panels[2].level->text, "");
    EXPECT_EQ(coins->text, "0");
    // A kind at the top opens no buy window; the others still do.
    nav->OpenUpdateWindow(2);
    EXPECT_FALSE(panels[2].window->activeSelf());
    for (int w : {-1, 4}) nav->OpenUpdateWindow(w);
    for (const Panel& p : panels) EXPECT_FALSE(p.window->activeSelf());
    nav->OpenUpdateWindow(3);
    EXPECT_TRUE(panels[3].window->activeSelf());
}

TEST_F(UpgradeTest, TheCarLevelComesFromTheLastThresholdReached) {
    struct Case {
        int points, level;
        float low, high;
    } cases[] = {
        {0, 0, 0, 2},   {1, 0, 0, 2},    {2, 1, 2, 5},    {8, 2, 5, 9},
        {9, 3, 9, 14},  {64, 9, 54, 65}, {65, 10, 64, 65}, {9999, 10, 64, 65},
    };
    BuildPanel(kTwoCars);
    for (const Case& c : cases) {
        SetPoints(c.points);
        lvl->UpdateCarLevel();
        SCOPED_TRACE(c.points);
        EXPECT_EQ(lvl->CurrentCarLvl, c.level);
        EXPECT_EQ(lvl->CarLvl_num->text, std::to_string(c.level));
        EXPECT_EQ(lvl->CarLvl_slider->minValue, c.low);
        EXPECT_EQ(lvl->CarLvl_slider->maxValue, c.high);
        EXPECT_EQ(lvl->CarLvl_slider->value, std::min(float(c.points), c.high));
    }
}

TEST_F(UpgradeTest, PointsBelowTheFirstThresholdKeepTheLastCarLevel) {
    BuildPanel(kTwoCars);
    lvl->LevelUpList = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};
    lvl->CurrentCarLvl = 4;
    SetPoints(3);
    lvl->UpdateCarLevel();
    EXPECT_EQ(lvl->CurrentCarLvl, 4);
}

TEST_F(UpgradeTest, UpgradesOpenUpToTheCarLevelAndNoFurther) {
    struct Case {
        int points;
        int engine, accel, suspension, wheels;
        const char* buttons;
    } cases[] = {
        {0, 0, 0, 0, 0, "----"},      // car level 0 buys nothing
        {9, 3, 2, 0, 4, "-AS-"},      // car level 3
        {65, 10, 10, 10, 10, "EASW"}, // all at the top: buttons shown with their maximum markers
        {65, 10, 9, 0, 10, "EASW"},
        {54, 9, 8, 10, 0, "-A-W"},    // car level 9
    };
    BuildPanel(kTwoCars);
    for (const Case& c : cases) {
        SetPoints(c.points);
        store.SetInt("EngineU0", c.engine);
        store.SetInt("AccelU0", c.accel);
        store.SetInt("SuspentionU0", c.suspension);
        store.SetInt("WheelsU0", c.wheels);
        lvl->UpdateCarLevel();
        lvl->UpdateUpgradeScreen();
        EXPECT_EQ(Buttons(), c.buttons) << "points " << c.points;
    }
}

TEST_F(UpgradeTest, BuyingUpToTheCarLevelLocksTheKind) {
    SetPoints(9); // car level 3
    store.SetInt("EngineU0", 2);
    store.SetInt("Coins", 100000);
    BuildPanel(kTwoCars);
    EXPECT_EQ(Buttons(), "EASW");
    nav->BuyEngine();
    EXPECT_EQ(Buttons(), "-ASW");
    EXPECT_EQ(panels[0].lockLabel->arguments, (std::vector<std::string>{"4"})) << "the lock names the level it needs";
}

TEST_F(UpgradeTest, BrowsingShowsTheUpgradesOfTheCarOnShow) {
    store.SetInt("EngineU1", 4);
    store.SetInt("EnginePrice1", 7000);
    store.SetInt("CarLvl1", 14); // car level 4
    BuildPanel(kTwoCars);
    EXPECT_EQ(panels[0].level->text, "0/10");
    EXPECT_EQ(Buttons(), "----");
    nav->NextCar();
    EXPECT_EQ(panels[0].level->text, "4/10");
    EXPECT_EQ(panels[0].price->text, "7,000");
    EXPECT_EQ(lvl->CurrentCarLvl, 4);
    EXPECT_EQ(Buttons(), "-ASW");
}

// The row tells what the next level does on this car's own ranges.
TEST_F(UpgradeTest, EachRowShowsItsLevelBarAndTheNextStepOnTheCarsRanges) {
    game::Upgrades r;
    r.TopSpeedMIN = 95, r.TopSpeedMAX = 145;
    r.TorqueMIN = 650, r.TorqueMAX = 1100;
    r.SpringMIN = 30000, r.SpringMAX = 60000;
    r.StiffnessMIN = 1.4f, r.StiffnessMAX = 2.4f;
    world.CreateObject("CarUpgrades").AddComponent<game::CarUpgrades>().Cars = {r, r};
    store.SetInt("EngineU0", 3);
    store.SetInt("WheelsU0", 10);
    BuildPanel(kTwoCars, false);
    struct Case {
        int kind;
        const char* phrase;
        std::vector<std::string> args;
    } cases[] = {
        {0, "UpgEffectEngine", {"110", "115"}},
        {1, "UpgEffectAccel", {"650", "695"}},
        {2, "UpgEffectSuspention", {"30,000", "33,000"}},
        {3, "UpgEffectWheelsTop", {"2.40"}},
    };
    std::vector<game::UpgradeInfo*> rows;
    for (const Case& c : cases) {
        eng::GameObject& row = world.CreateObject("Row" + std::to_string(c.kind));
        auto& info = row.AddComponent<game::UpgradeInfo>();
        info.Kind = c.kind;
        info.Effect = &row.AddComponent<eng::LocalizedText>();
        for (int i = 0; i < 10; ++i)
            info.Segments.push_back(&world.CreateObject("Seg").AddComponent<eng::UIImage>());
        rows.push_back(&info);
    }
    Frame();
    for (const Case& c : cases) {
        const game::UpgradeInfo& info = *rows[size_t(c.kind)];
        EXPECT_EQ(info.Effect->phrase, c.phrase);
        EXPECT_EQ(info.Effect->arguments, c.args) << c.phrase;
    }
    const game::UpgradeInfo& engine = *rows[0];
    EXPECT_EQ(engine.Segments[2]->color, engine.FilledColor);
    EXPECT_EQ(engine.Segments[3]->color, engine.NextColor);
    EXPECT_EQ(engine.Segments[4]->color, engine.EmptyColor);
    EXPECT_EQ(rows[3]->Segments[9]->color, rows[3]->FilledColor);
}

TEST_F(UpgradeTest, ThePanelButtonsShowOnlyForACarThePlayerOwns) {
    Build({{0, 0}, {0, 800}, {1, 900}}, false);
    eng::GameObject* upgrades = &world.CreateObject("UpgradeButton");
    nav->OwnedOnly = {upgrades};
    Frame();
    EXPECT_TRUE(upgrades->activeSelf());
    nav->NextCar(); // for sale
    EXPECT_FALSE(upgrades->activeSelf());
    nav->NextCar(); // group closed
    EXPECT_FALSE(upgrades->activeSelf());
    store.SetInt("Coins", 800);
    nav->PrevCar();
    nav->CarBuy();
    EXPECT_TRUE(upgrades->activeSelf());
}
