#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/SaveStore.h"
#include "garage/CarLvl.h"
#include "garage/DecalBase.h"
#include "garage/RimChanger.h"
#include "garage/VinylArt.h"
#include "garage/VisualLock.h"
#include "platform/ui/Button.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

// The shipped garage's panels, used through their buttons.
class GaragePanelsScene : public ::testing::Test {
protected:
    void SetUp() override { core::SaveStore::SetCurrent(&store); }
    void TearDown() override { core::SaveStore::SetCurrent(nullptr); }

    void Load() {
        std::vector<std::string> scenes;
        std::string error;
        ASSERT_TRUE(world.loader().ReadBuildList(scenes, error)) << error;
        world.SetBuildList(scenes);
        ASSERT_TRUE(world.LoadSceneNow("MainMenu", &error)) << error;
        Frame();
    }
    void Frame() { world.Frame(1.0f / 60.0f); }
    void Click(const std::string& name) {
        eng::GameObject* o = world.Find(name);
        ASSERT_NE(o, nullptr) << name;
        std::string error;
        ASSERT_TRUE(ui.Click(*o, error)) << name << ": " << error;
        Frame();
    }
    bool Active(const std::string& name) const {
        eng::GameObject* o = world.FindIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    std::string TextOf(const std::string& name) const {
        eng::GameObject* o = world.FindIncludingInactive(name);
        eng::Text* t = o ? o->GetComponent<eng::Text>() : nullptr;
        return t ? t->text : "<none>";
    }

    core::SaveStore store;
    eng::World world;
    eng::UISystem& ui = world.System<eng::UISystem>();
};

TEST_F(GaragePanelsScene, BuyingAnEngineLevelThroughTheWindow) {
    store.SetInt("Tutorial", 1);
    store.SetInt("tutorialUpgrade", 1);
    store.SetInt("Coins", 5000);
    store.SetInt("EnginePrice0", 1000);
    store.SetInt("CarLvl0", 3); // car level 1 with the shipped thresholds
    Load();
    ASSERT_FALSE(Active("UpgradePanel"));
    Click("UpgradeButton");
    ASSERT_TRUE(Active("UpgradePanel"));
    EXPECT_FALSE(Active("GaragePanel"));
    EXPECT_EQ(TextOf("CarLvlNum"), "1");
    EXPECT_EQ(TextOf("EngineLevel"), "0/10");
    EXPECT_EQ(TextOf("EnginePrice"), "1,000");
    EXPECT_TRUE(Active("EngineButton"));

    Click("EngineButton");
    ASSERT_TRUE(Active("EngineUW"));
    EXPECT_EQ(TextOf("EngineWinPrice"), "1,000");
    Click("EngineWinBuy");
    EXPECT_FALSE(Active("EngineUW"));
    EXPECT_EQ(store.GetInt("EngineU0"), 1);
    EXPECT_EQ(store.GetInt("Coins"), 4000);
    EXPECT_EQ(store.GetInt("EnginePrice0"), 2000);
    EXPECT_EQ(TextOf("EngineLevel"), "1/10");
    EXPECT_EQ(TextOf("CoinsLabel"), "4,000");
    // Car level 1 reached: the engine locks and says what opens it.
    EXPECT_FALSE(Active("EngineButton"));
    EXPECT_TRUE(Active("EngineLock"));
    auto* lock = world.Find("EngineLockText")->GetComponent<eng::LocalizedText>();
    EXPECT_EQ(lock->arguments, (std::vector<std::string>{"2"}));

    Click("UpgradeBack");
    EXPECT_TRUE(Active("GaragePanel"));
    EXPECT_FALSE(Active("UpgradePanel"));
}

TEST_F(GaragePanelsScene, TheFirstVisitShowsTheUpgradeHintUntilClosedForGood) {
    store.SetInt("Tutorial", 1);
    Load();
    Click("UpgradeButton");
    EXPECT_TRUE(Active("TutorialScreen"));
    Click("TutorialScreenOK");
    EXPECT_FALSE(Active("TutorialScreen"));
    EXPECT_EQ(store.GetInt("tutorialUpgrade"), 1);
    Click("UpgradeBack");
    Click("UpgradeButton");
    EXPECT_FALSE(Active("TutorialScreen"));
}

TEST_F(GaragePanelsScene, PaintingTheBodyAndTintingTheWindows) {
    store.SetInt("Tutorial", 1);
    store.SetInt("Coins", 1000);
    store.SetInt("CarColor10", 68);
    Load();
    Click("PaintButton");
    ASSERT_TRUE(Active("PaintPanel"));
    EXPECT_TRUE(Active("Color1Selected"));
    EXPECT_FALSE(Active("Color2Button")) << "car 0 has one paint zone";
    Click("PaintBuy"); // nothing previewed: nothing bought
    EXPECT_EQ(store.GetInt("Coins"), 1000);
    Click("PaintSwatch43");
    Click("PaintBuy");
    EXPECT_EQ(store.GetInt("CarColor10"), 43);
    EXPECT_EQ(store.GetInt("Coins"), 500);

    Click("TintTab");
    EXPECT_TRUE(Active("TintPage"));
    EXPECT_FALSE(Active("PaintPage"));
    EXPECT_FALSE(Active("Color1Selected"));
    Click("TintSwatch101");
    Click("TintBuy");
    EXPECT_EQ(store.GetInt("TintColor0"), 101);
    EXPECT_EQ(store.GetInt("Coins"), 250);
    Click("PaintBack");
    EXPECT_TRUE(Active("GaragePanel"));
    Click("PaintButton");
    EXPECT_TRUE(Active("PaintPage")) << "the panel opens on the paint page again";
    EXPECT_FALSE(Active("TintPage"));
}

// The paint tabs stand in an even column: a one-zone car leaves no hole where
// the second zone's tab would be, however often the panel is opened.
TEST_F(GaragePanelsScene, PaintTabsCloseUpOnAOneZoneCar) {
    store.SetInt("Tutorial", 1);
    store.SetInt("NextAds", 0);
    Load();
    auto rect = [&](const char* name) { return world.Find(name)->GetComponent<eng::UIRect>()->screenRect(); };
    auto gapUnder = [&](const char* upper, const char* lower) { return rect(lower).y - (rect(upper).y + rect(upper).h); };
    for (int visit = 0; visit < 2; ++visit) {
        Click("PaintButton");
        ui.Layout();
        ASSERT_FALSE(Active("Color2Button"));
        const float gap = gapUnder("Zone1Tab", "TintTab");
        EXPECT_GE(gap, 0.0f);
        EXPECT_LT(gap, rect("TintTab").h / 2) << "visit " << visit;
        Click("PaintBack");
    }
}

// A buy button shows its coin only beside a price: not for the rims worn
// already, nor for the free "None" vinyl, but for an unlocked rim on sale.
TEST_F(GaragePanelsScene, TheBuyCoinGoesWithAPrice) {
    store.SetInt("Tutorial", 1);
    store.SetInt("0RimsLock5", 1);
    Load();
    Click("RimButton");
    EXPECT_FALSE(Active("RimBuyCoin"));
    EXPECT_FALSE(Active("RimPrice"));
    Click("RimItem5");
    EXPECT_TRUE(Active("RimBuyCoin"));
    EXPECT_TRUE(Active("RimPrice"));
    EXPECT_NE(TextOf("RimPrice"), "0");
    Click("RimBack");
    Click("VinylButton");
    Click("RoofItem0");
    EXPECT_FALSE(Active("RoofBuyCoin"));
    EXPECT_FALSE(Active("RoofPrice"));
}

TEST_F(GaragePanelsScene, TheVinylCatalogueOffersTwentyDesignsAWayWithAButtonEach) {
    store.SetInt("Tutorial", 1);
    Load();
    const game::DecalBase* catalog = game::DecalBase::Find();
    ASSERT_NE(catalog, nullptr);
    for (bool roof : {true, false}) {
        const auto& names = roof ? catalog->TopDecal : catalog->SideDecal;
        ASSERT_GE(names.size(), 21u) << "plain and twenty designs";
        EXPECT_EQ((roof ? catalog->TopDecalPrice : catalog->SideDecalPrice).size(), names.size());
        EXPECT_EQ((roof ? catalog->TopDecalColor : catalog->SideDecalColor).size(), names.size());
        EXPECT_EQ((roof ? catalog->TopDecalMultip : catalog->SideDecalMultip).size(), names.size());
        for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], game::VinylArt::TextureName(roof, int(i)));
    }
    // Every design but the plain one has an item button that knows it.
    std::set<std::pair<int, int>> items;
    for (auto* lock : world.FindObjectsOfType<game::VisualLock>(true)) items.insert({int(lock->Type), lock->ItemID});
    for (int type : {0, 1})
        for (int i = 1; i < int(catalog->TopDecal.size()); ++i) EXPECT_TRUE(items.count({type, i})) << type << " " << i;
}

TEST_F(GaragePanelsScene, BuyingAnUnlockedRoofVinylAndItsColour) {
    store.SetInt("Tutorial", 1);
    store.SetInt("Coins", 10000);
    store.SetInt("0TopDecal4", 1);
    Load();
    Click("VinylButton");
    ASSERT_TRUE(Active("VinylPanel"));
    EXPECT_FALSE(world.Find("RoofItem5")->GetComponent<eng::Button>()->interactable) << "locked until a case opens it";
    EXPECT_TRUE(world.Find("RoofItem5")->FindChild("Lock")->activeSelf());
    Click("RoofItem4");
    const int price = game::DecalBase::Find()->TopDecalPrice[4];
    EXPECT_EQ(TextOf("RoofPrice"), std::to_string(price));
    Click("VinilTopColorBuy");
    EXPECT_EQ(store.GetInt("VinilTop0"), 4);
    EXPECT_EQ(store.GetInt("Coins"), 10000 - price);
    EXPECT_EQ(world.Find("RoofItem4")->FindChild("Price")->GetComponent<eng::Text>()->text, "")
        << "the fitted vinyl shows no price";
    Click("VinilTopColorB");
    ASSERT_TRUE(Active("RoofColours"));
    Click("RoofColour43");
    Click("RoofColourBuy");
    EXPECT_EQ(store.GetInt("VinilTopColor0"), 43);
    EXPECT_EQ(store.GetInt("Coins"), 10000 - price - 250);
    Click("VinylBack");
    EXPECT_TRUE(Active("GaragePanel"));
}

TEST_F(GaragePanelsScene, BuyingUnlockedRimsAndTheirColours) {
    store.SetInt("Tutorial", 1);
    store.SetInt("Coins", 10000);
    store.SetInt("0RimsLock5", 1);
    Load();
    Click("RimButton");
    ASSERT_TRUE(Active("RimPanel"));
    EXPECT_FALSE(world.Find("RimItem4")->GetComponent<eng::Button>()->interactable);
    Click("RimItem5");
    Click("RimBuyB");
    EXPECT_EQ(store.GetInt("RimID0"), 5);
    EXPECT_EQ(store.GetInt("RimColor10"), 1);
    const int left = store.GetInt("Coins");
    EXPECT_LT(left, 10000);
    Click("RimColorB");
    ASSERT_TRUE(Active("RimColours"));
    Click("RimColour58");
    Click("RimPart2");
    EXPECT_TRUE(Active("RimColorSelect2"));
    Click("RimColour101");
    Click("RimColourBuy");
    EXPECT_EQ(store.GetInt("RimColor10"), 58);
    EXPECT_EQ(store.GetInt("RimColor20"), 101);
    EXPECT_EQ(store.GetInt("Coins"), left - 500);
    Click("RimBack");
    EXPECT_TRUE(Active("GaragePanel"));
    for (auto* wheel : world.FindGameObjectsWithTag("Rim")) EXPECT_EQ(wheel->GetComponent<game::RimChanger>()->RimID, 5);
}
