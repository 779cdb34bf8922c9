#include "GarageFixture.h"

#include "core/Keys.h"
#include "shell/LoadingScreen.h"
#include "vehicle/CarUpgrades.h"

namespace {
const std::vector<CarSpec> kThreeCars = {{0, 0}, {0, 800}, {0, 2000}};
} // namespace

TEST_F(GarageTest, FreshSaveOwnsCarZeroAndOpensGroupAndLevelZero) {
    Build(kThreeCars);
    EXPECT_EQ(Pref("Car0"), 1);
    EXPECT_EQ(Pref("CarGr0"), 1);
    EXPECT_EQ(Pref("Level0"), 1);
    EXPECT_EQ(Pref("Car1"), 0);
    EXPECT_EQ(ShownId(), 0);
    EXPECT_EQ(Buttons(), "S");
    EXPECT_EQ(coins->text, "0");
    // Every other car of group 0 is for sale at its list price.
    for (int car : {1, 2}) {
        nav->NextCar();
        EXPECT_EQ(ShownId(), car);
        EXPECT_EQ(Buttons(), "BP");
        EXPECT_EQ(price->text, core::NumberText(kThreeCars[size_t(car)].price));
    }
}

TEST_F(GarageTest, BrowsingWrapsAroundBothWays) {
    store.SetInt("CurrentCar", 2);
    Build(kThreeCars);
    ASSERT_EQ(nav->CurrentViewCar, 2);
    nav->NextCar();
    EXPECT_EQ(nav->CurrentViewCar, 0);
    EXPECT_EQ(ShownId(), 0);
    nav->PrevCar();
    EXPECT_EQ(nav->CurrentViewCar, 2);
    EXPECT_EQ(ShownId(), 2);
    nav->PrevCar();
    EXPECT_EQ(ShownId(), 1);
    // The showroom car stands on the spawn point, and only one car is ever on show.
    Frame();
    ASSERT_EQ(Showroom().size(), 1u);
    EXPECT_EQ(Showroom()[0]->transform().position().x, 1.0f);
    EXPECT_EQ(Showroom()[0]->transform().position().z, 3.0f);
    // Browsing never changes the car chosen to race.
    EXPECT_EQ(Pref("CurrentCar"), 2);
}

TEST_F(GarageTest, GetCurCarBringsBackTheChosenCar) {
    store.SetInt("CurrentCar", 1);
    store.SetInt("Car1", 1);
    Build(kThreeCars);
    nav->NextCar();
    nav->NextCar();
    EXPECT_EQ(ShownId(), 0);
    nav->GetCurCar();
    EXPECT_EQ(nav->CurrentViewCar, 1);
    EXPECT_EQ(ShownId(), 1);
    EXPECT_EQ(daily->car, 1);
    EXPECT_EQ(Pref("CurrentCar"), 1);
}

TEST_F(GarageTest, BuyingWithExactlyThePriceLeavesNothingAndChoosesTheCar) {
    store.SetInt("Coins", 800);
    Build(kThreeCars);
    daily->mt[1] = core::MissionType::SpendMoney;
    daily->mct[1] = core::MissionCountType::Any;
    daily->mCount[1] = 0;
    nav->NextCar();
    nav->CarBuy();
    EXPECT_EQ(Pref("Coins"), 0);
    EXPECT_EQ(Pref("Car1"), 1);
    EXPECT_EQ(Pref("CurrentCar"), 1); // without pressing the start button
    EXPECT_EQ(Buttons(), "S");
    EXPECT_EQ(coins->text, "0");
    EXPECT_FALSE(Shown(shop));
    EXPECT_EQ(daily->mCount[1], 800);
    EXPECT_EQ(Pref("m1Count"), 800);
    EXPECT_EQ(daily->car, 1);
}

TEST_F(GarageTest, OneCoinShortOpensTheShopAndChangesNothing) {
    store.SetInt("Coins", 1999);
    Build(kThreeCars);
    nav->PrevCar();
    ASSERT_EQ(ShownId(), 2);
    nav->CarBuy();
    EXPECT_TRUE(Shown(shop));
    EXPECT_EQ(Pref("Coins"), 1999);
    EXPECT_EQ(Pref("Car2"), 0);
    EXPECT_EQ(Pref("CurrentCar"), 0);
    EXPECT_EQ(Pref("CarPrice2"), 2000);
    EXPECT_EQ(Buttons(), "BP");
    EXPECT_EQ(coins->text, "1,999");
}

TEST_F(GarageTest, ButtonsFollowGroupAndOwnership) {
    struct Case {
        int groupOpen, owned;
        const char* buttons;
    } cases[] = {
        {1, 0, "BP"},
        {1, 1, "S"},
        {0, 0, "L"},
        {0, 1, "L"}, // a closed group shows only the locked marker, even for an owned car
    };
    for (const Case& c : cases) {
        core::SaveStore caseStore;
        core::SaveStore::SetCurrent(&caseStore);
        caseStore.SetInt("CarGr1", c.groupOpen);
        caseStore.SetInt("Car1", c.owned);
        caseStore.SetInt("CurrentCar", 1);
        {
            eng::World w;
            testing_support::DataDir dir;
            dir.Template("cars/T0", R"({"name": "A", "components": [{"type": "CarGrID", "fields": {"CarID": 0}}]})");
            dir.Template("cars/T1", R"({"name": "B", "components": [{"type": "CarGrID", "fields": {"CarID": 1, "CarGroupID": 1}}]})");
            w.loader().SetDataDir(dir.path());
            w.CreateObject("Daily").AddComponent<game::DailyMissionsManager>();
            eng::GameObject& b = w.CreateObject("Buy");
            eng::GameObject& s = w.CreateObject("Start");
            eng::GameObject& l = w.CreateObject("Locked");
            eng::Text& p = w.CreateObject("Price").AddComponent<eng::Text>();
            eng::GameObject& o = w.CreateObject("_Scripts");
            o.SetActive(false);
            auto& n = o.AddComponent<game::NavigationS>();
            n.CarsMenu = {{"cars/T0"}, {"cars/T1"}};
            n.BuyButton = &b;
            n.StartButton = &s;
            n.LockedButton = &l;
            n.CarPrice = &p;
            o.SetActive(true);
            w.Frame(1.0f / 60.0f);
            std::string shown;
            if (b.activeSelf()) shown += 'B';
            if (s.activeSelf()) shown += 'S';
            if (l.activeSelf()) shown += 'L';
            if (p.gameObject().activeSelf()) shown += 'P';
            EXPECT_EQ(shown, c.buttons) << "group open " << c.groupOpen << ", owned " << c.owned;
        }
        core::SaveStore::SetCurrent(&store);
    }
}

TEST_F(GarageTest, EveryFifthArrivalShowsTheInterstitial) {
    struct Case {
        int stored, logged, after;
    } cases[] = {{0, 0, 1}, {3, 0, 4}, {4, 1, 0}, {9, 1, 0}, {-7, 0, 1}, {2147483647, 1, 0}};
    for (const Case& c : cases) {
        core::SaveStore caseStore;
        core::SaveStore::SetCurrent(&caseStore);
        caseStore.SetInt("NextAds", c.stored);
        LogCapture log;
        {
            eng::World w;
            eng::GameObject& o = w.CreateObject("_Scripts");
            o.AddComponent<game::NavigationS>();
            w.Frame(1.0f / 60.0f);
        }
        EXPECT_EQ(log.Count("[info] interstitial advert due"), c.logged) << "NextAds was " << c.stored;
        EXPECT_EQ(caseStore.GetInt("NextAds"), c.after) << "NextAds was " << c.stored;
        core::SaveStore::SetCurrent(&store);
    }
}

TEST_F(GarageTest, FirstRunOpensTheNameWindow) {
    for (int tutorial : {0, 1}) {
        core::SaveStore caseStore;
        core::SaveStore::SetCurrent(&caseStore);
        caseStore.SetInt("Tutorial", tutorial);
        eng::World w;
        eng::GameObject& window = w.CreateObject("PlayerNameWindow");
        window.SetActive(false);
        w.CreateObject("_Scripts").AddComponent<game::NavigationS>();
        w.Frame(1.0f / 60.0f);
        EXPECT_EQ(window.activeSelf(), tutorial == 0) << "Tutorial " << tutorial;
        core::SaveStore::SetCurrent(&store);
    }
}

TEST_F(GarageTest, PricesAreSeededOnceAndRaisedPricesStay) {
    store.SetInt("EnginePrice1", 700); // raised by upgrades since
    store.SetInt("SuspentionPrice0", 555);
    Build({}, false);
    prices->Prices = {{"a", 0, 100, 110, 120, 130}, {"b", 800, 150, 160, 170, 180}};
    prices->SeedPrices();
    EXPECT_EQ(Pref("CarPrice1"), 800);
    EXPECT_EQ(Pref("EnginePrice0"), 100);
    EXPECT_EQ(Pref("SuspentionPrice0"), 110); // all four written together
    EXPECT_EQ(Pref("AccelPrice0"), 130);
    EXPECT_EQ(Pref("EnginePrice1"), 700);
    EXPECT_EQ(Pref("WheelsPrice1"), 0);
    store.SetInt("CarPrice1", 950);
    prices->SeedPrices();
    EXPECT_EQ(Pref("CarPrice1"), 950);
}

TEST_F(GarageTest, PanelsShowOneAtATime) {
    Build(kThreeCars);
    eng::GameObject& a = world.CreateObject("A");
    eng::GameObject& b = world.CreateObject("B");
    eng::GameObject& c = world.CreateObject("C");
    nav->MenuPanel = {&a, &b, &c};
    nav->OpenCloseMenu(1);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(c.activeSelf());
    nav->OpenCloseMenu(7); // no such panel: all hidden
    EXPECT_FALSE(b.activeSelf());
    eng::GameObject& cases = world.CreateObject("Cases");
    nav->CaseMenu = &cases;
    nav->ShopOpen(false);
    EXPECT_FALSE(cases.activeSelf());
    nav->ShopOpen(true);
    EXPECT_TRUE(cases.activeSelf());
}

TEST_F(GarageTest, StartingARaceStoresTheShownCarAndAsksTheOverlay) {
    store.SetInt("Car2", 1);
    Build(kThreeCars);
    auto& loading = world.CreateObject("Loading").AddComponent<game::LoadingScreen>();
    loading.Replay = true;
    nav->PrevCar();
    map->LevelName = "Port";
    map->LevelID = 3;
    nav->StarLevel();
    EXPECT_EQ(Pref("CurrentCar"), 2);
    EXPECT_FALSE(loading.Replay);
    EXPECT_EQ(loading.LevelName, "Port3");
}

TEST_F(GarageTest, AStoredCarOutsideTheListShowsTheFirstCar) {
    store.SetInt("CurrentCar", 9);
    Build(kThreeCars);
    EXPECT_EQ(ShownId(), 0);
    EXPECT_EQ(nav->CurrentViewCar, 0);
}

TEST_F(GarageTest, RaceStartHandsTheShownCarToTheUpgradeTable) {
    store.SetInt("Car1", 1);
    Build(kThreeCars, false);
    auto& table = world.CreateObject("CarUpgrades").AddComponent<game::CarUpgrades>();
    Frame();
    nav->NextCar();
    map->LevelName = "Forest";
    map->LevelID = 1;
    nav->StarLevel();
    EXPECT_EQ(table.CurrentCarID, 1);
    EXPECT_EQ(nav->CU, &table);
}
