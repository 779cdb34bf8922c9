/*
 * Drives the garage's vinyl panel from preview to purchase and checks what ends up in the save, on
 * the buttons and in the daily mission counters. A test first writes any saved state it needs,
 * then calls BuildVinyls, which creates the catalogue and wires the panel's buttons, and then
 * opens the panel before it previews and buys. Results are read back through Pref, through the
 * mission counts and through two-letter summaries of the button states. The later tests cover the
 * item buttons, the special decals and the catalogue's lock flags, which depend on the same saved
 * keys.
 */
#include "GarageFixture.h"

#include "garage/DecalBase.h"
#include "garage/DecalSpecial.h"
#include "garage/MaterialBase.h"
#include "garage/SpecialButtonHide.h"
#include "garage/VisualLock.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"

namespace {
// The two colours differ only in alpha, so a faded button is told from an active one by 172
// against 255.
const eng::Color kActive(50, 50, 50, 255), kFaded(50, 50, 50, 172);
} // namespace

// The vinyl panel of a garage with five cars and a small catalogue: vinyl 5
// costs 1000 with a 15 % bonus, vinyl 2 costs 600 and takes no colour.
class VinylTest : public GarageTest {
protected:
    // Call it after storing fitted vinyls or unlocks and before touching nav or daily. It
    // overwrites any Coins value already stored.
    void BuildVinyls(int coins = 10000) {
        store.SetInt("Coins", coins);
        Build({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, false);
        catalog = &world.CreateObject("ItemCatalog").AddComponent<game::DecalBase>();
        // All the lists are indexed by vinyl number, with entry 0 standing for no vinyl, so they
        // must stay the same length.
        catalog->TopDecal = {"", "vinyl/top/1", "vinyl/top/2", "vinyl/top/3", "vinyl/top/4", "vinyl/top/5"};
        catalog->TopDecalPrice = {0, 100, 600, 300, 400, 1000};
        catalog->TopDecalColor = {0, 1, 0, 1, 1, 1};
        catalog->TopDecalMultip = {0, 0, 0, 0, 0, 15};
        catalog->SideDecal = catalog->TopDecal;
        // Side prices differ from the roof's for vinyls 1, 2 and 5, so charging from the wrong
        // list shows up: vinyl 2 is 600 on the roof but 700 on the side.
        catalog->SideDecalPrice = {0, 200, 700, 300, 400, 1100};
        catalog->SideDecalColor = {0, 1, 1, 1, 1, 1};
        catalog->SideDecalMultip = {0, 0, 5, 0, 0, 0};
        catalog->RimMultip = {0, 10};
        rims = &catalog->gameObject().AddComponent<game::MaterialBase>();
        rims->RimPrice = {0, 2500};
        nav->DB = catalog;
        // Image and button go on the same object because Look finds the image through the button.
        // The reference parameters let the helper fill the panel's own pointers.
        auto button = [&](const char* name, eng::Button*& b, eng::UIImage*& image) {
            eng::GameObject& o = world.CreateObject(name);
            image = &o.AddComponent<eng::UIImage>();
            b = &o.AddComponent<eng::Button>();
        };
        button("TopBuy", nav->VinilTopColorBuy, nav->VinilTopColorBuyImage);
        button("TopColour", nav->VinilTopColorB, nav->VinilTopColorBImage);
        button("SideBuy", nav->VinilSideColorBuy, nav->VinilSideColorBuyImage);
        button("SideColour", nav->VinilSideColorB, nav->VinilSideColorBImage);
        Frame();
        // The order fixes what the counters mean in the tests: mCount[1] is money spent, mCount[2]
        // vinyls bought and mCount[3] cars painted.
        daily->mt = {core::MissionType::DestryObjects, core::MissionType::SpendMoney, core::MissionType::BuyVinyl,
                     core::MissionType::PaintCar};
        daily->mct = {core::MissionCountType::Any, core::MissionCountType::Any, core::MissionCountType::Any,
                      core::MissionCountType::Any};
        daily->mCount = {0, 0, 0, 0};
    }

    // An item button with its lock, bonus and price labels.
    game::VisualLock& Item(game::visualType type, int id, bool boss = false) {
        eng::GameObject& o = world.CreateObject("Item");
        // Kept inactive until every field is set, so nothing that runs on activation can meet a
        // half-filled lock.
        o.SetActive(false);
        auto& lock = o.AddComponent<game::VisualLock>();
        lock.Type = type;
        lock.ItemID = id;
        lock.BossReward = boss;
        lock.ButtonV = &o.AddComponent<eng::Button>();
        lock.LockImage = &world.CreateObject("Lock");
        eng::GameObject& from = world.CreateObject("From");
        // The phrase label has to be a child of the lock image, since the test looks for it among
        // that image's children.
        from.transform().SetParent(&lock.LockImage->transform());
        from.AddComponent<eng::Text>();
        from.AddComponent<eng::LocalizedText>();
        lock.Bonus = &world.CreateObject("Bonus").AddComponent<eng::Text>();
        lock.Price = &world.CreateObject("ItemPrice").AddComponent<eng::Text>();
        o.SetActive(true);
        return lock;
    }
    // The look of the roof buttons as "buy/colour", A(ctive) or F(aded).
    std::string RoofButtons() const { return Look(nav->VinilTopColorBuy) + "/" + Look(nav->VinilTopColorB); }
    std::string SideButtons() const { return Look(nav->VinilSideColorBuy) + "/" + Look(nav->VinilSideColorB); }
    // Clickability and colour must agree. A button that is disabled but drawn at full alpha gives
    // "?", which matches none of the expected strings.
    static std::string Look(const eng::Button* b) {
        const eng::Color c = b->gameObject().GetComponent<eng::UIImage>()->color;
        if (b->interactable && c == kActive) return "A";
        if (!b->interactable && c == kFaded) return "F";
        return "?";
    }

    // Both point to components owned by the world's objects and stay null until BuildVinyls has
    // run.
    game::DecalBase* catalog = nullptr;
    game::MaterialBase* rims = nullptr;
};

TEST_F(VinylTest, BuyingAVinylReplacesTheCurrentOneEachTimeItIsBought) {
    BuildVinyls();
    nav->OpenVinils(0);
    int spent = 0;
    // Vinyl 5 comes twice with 2 in between, so it is no longer fitted the second time and is paid
    // for again: 1000 + 600 + 1000 = 2600, leaving 7400 coins.
    for (int v : {5, 2, 5}) {
        nav->ViewVinilTop(v);
        EXPECT_EQ(RoofButtons(), "A/F") << "a vinyl not fitted: buy, no colour";
        nav->BuyVinilTop();
        spent += catalog->TopDecalPrice[size_t(v)];
        EXPECT_EQ(Pref("VinilTop0"), v);
        EXPECT_EQ(Pref("VinilTopColor0"), 102);
        // The bonus is replaced, not added up: it goes 15, 0, 15 over the three purchases.
        EXPECT_EQ(Pref("TopDecalBonus0"), catalog->TopDecalMultip[size_t(v)]);
        // Once fitted, the buy button fades, and the colour button wakes only if the vinyl takes
        // colour: F/A for 5, F/F for 2.
        EXPECT_EQ(RoofButtons(), catalog->TopDecalColor[size_t(v)] ? "F/A" : "F/F");
    }
    EXPECT_EQ(Pref("Coins"), 10000 - spent);
    EXPECT_EQ(daily->mCount[1], spent);
    EXPECT_EQ(daily->mCount[2], 3);
    // The fitted vinyl again is free and reports nothing.
    nav->ViewVinilTop(5);
    EXPECT_EQ(RoofButtons(), "F/A");
    nav->BuyVinilTop();
    EXPECT_EQ(Pref("Coins"), 10000 - spent);
    EXPECT_EQ(daily->mCount[2], 3);
}

TEST_F(VinylTest, ASideVinylTakesColourOneAndTheSpecialDecalOnPreview) {
    BuildVinyls();
    nav->OpenVinils(1);
    nav->ViewVinilSideSpecial(1);
    nav->ViewVinilSide(2); // an ordinary side vinyl puts the special choice back to 0
    EXPECT_EQ(nav->SelectedSpecialVinil, 0);
    // The special decal has to be chosen after the side vinyl, because previewing a side vinyl has
    // just reset it.
    nav->ViewVinilSideSpecial(1);
    nav->BuyVinilSide();
    EXPECT_EQ(Pref("VinilSide0"), 2);
    EXPECT_EQ(Pref("VinilSideColor0"), 1);
    EXPECT_EQ(Pref("SideDecalBonus0"), 5);
    EXPECT_EQ(Pref("SpecialDecal0"), 1);
    // Only the side vinyl's 700 is charged; the special decal saved with it adds nothing.
    EXPECT_EQ(Pref("Coins"), 10000 - 700);
    EXPECT_EQ(SideButtons(), "F/A");
}

// Vinyl 5 is already fitted and would cost nothing, yet 999 coins against its price of 1000 still
// open the shop, so the balance is checked before the fitted vinyl is.
TEST_F(VinylTest, TooFewCoinsOpenTheShopFirstEvenForTheFittedVinyl) {
    store.SetInt("VinilTop0", 5);
    BuildVinyls(999);
    nav->OpenVinils(0);
    nav->ViewVinilTop(5);
    nav->BuyVinilTop();
    EXPECT_TRUE(Shown(shop));
    EXPECT_EQ(Pref("Coins"), 999);
    // Closed by hand so that the next check can only pass if the colour purchase opens the shop
    // again.
    shop->SetActive(false);
    nav->VinilColorTop(7);
    // One coin short of the 250 a colour costs.
    store.SetInt("Coins", 249);
    nav->VinilColorTopBuy();
    EXPECT_TRUE(Shown(shop));
    EXPECT_EQ(Pref("VinilTopColor0"), 0);
}

TEST_F(VinylTest, VinylColourPurchases) {
    struct Case {
        const char* name;
        bool roof;
        int preview; // -1: none
        int stored, coinsLeft, spent;
    } cases[] = {
        {"a new roof colour", true, 7, 7, 9750, 250},
        {"a new side colour", false, 33, 33, 9750, 250},
        {"the saved colour again is free", true, 4, 4, 10000, 0},
        {"buying without a preview buys nothing", false, -1, 4, 10000, 0},
    };
    BuildVinyls();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Balance, colours and counters are reset for each case, so the expected figures don't
        // depend on the cases before.
        store.SetInt("Coins", 10000);
        store.SetInt("VinilTopColor0", 4);
        store.SetInt("VinilSideColor0", 4);
        daily->mCount = {0, 0, 0, 0};
        // The last case buys on the side where the second one previewed colour 33. Were that
        // preview still alive, the purchase would store 33 and take 250 coins.
        nav->OpenVinils(c.roof ? 0 : 1);
        if (c.preview >= 0) (c.roof ? nav->VinilColorTop(c.preview) : nav->VinilColorSide(c.preview));
        c.roof ? nav->VinilColorTopBuy() : nav->VinilColorSideBuy();
        EXPECT_EQ(Pref(c.roof ? "VinilTopColor0" : "VinilSideColor0"), c.stored);
        EXPECT_EQ(Pref("Coins"), c.coinsLeft);
        EXPECT_EQ(daily->mCount[1], c.spent);
        EXPECT_EQ(daily->mCount[3], 0) << "vinyl colours count only as spending";
    }
}

TEST_F(VinylTest, AnUncolourableVinylKeepsTheColourButtonFaded) {
    store.SetInt("VinilTop0", 2);
    BuildVinyls();
    nav->OpenVinils(0);
    EXPECT_EQ(RoofButtons(), "F/F");
    nav->ViewVinilTop(2);
    EXPECT_EQ(RoofButtons(), "F/F");
    // Vinyls 3 and 5 do take colour, but the colour button stays faded while they are only
    // previewed; it waits for the purchase.
    nav->ViewVinilTop(3);
    EXPECT_EQ(RoofButtons(), "A/F");
    nav->ViewVinilTop(5);
    EXPECT_EQ(RoofButtons(), "A/F");
}

TEST_F(VinylTest, ItemButtonsShowLockBonusAndPriceForTheCarOnShow) {
    // An unlock key is the car number, the kind and the item number, so this opens roof vinyl 5 on
    // car 3 alone.
    store.SetInt("3TopDecal5", 1);
    store.SetInt("VinilTop3", 1);
    store.SetInt("3RimsLock1", 1);
    BuildVinyls();
    struct Case {
        game::visualType type;
        int id;
        bool boss;
        bool open;          // on car 3
        const char* bonus;  // "" = hidden
        const char* price;
        const char* from;   // the lock's phrase
    } cases[] = {
        {game::visualType::VinilTop, 5, false, true, "+15%", "1,000", "UnlockFromCases"},
        {game::visualType::VinilTop, 1, false, false, "", "", "UnlockFromCases"}, // fitted: no price
        {game::visualType::VinilSide, 2, false, false, "+5%", "700", "UnlockFromCases"},
        {game::visualType::Rims, 1, false, true, "+10%", "2,500", "UnlockFromCases"},
        {game::visualType::VinilTop, 4, true, false, "", "400", "UnlockFromBoss"},
    };
    std::vector<game::VisualLock*> items;
    for (const Case& c : cases) items.push_back(&Item(c.type, c.id, c.boss));
    // Three steps from car 0 reach car 3. The items were created while car 0 was on show, so their
    // labels must follow the change of car.
    for (int i = 0; i < 3; ++i) nav->NextCar();
    ASSERT_EQ(nav->CurrentIDcar, 3);
    nav->OpenVinils(0);
    for (size_t i = 0; i < items.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        const game::VisualLock& item = *items[i];
        EXPECT_EQ(item.ButtonV->interactable, c.open);
        EXPECT_EQ(item.LockImage->activeSelf(), !c.open);
        EXPECT_EQ(item.Bonus->text, c.bonus);
        EXPECT_EQ(item.Bonus->gameObject().activeSelf(), std::string(c.bonus) != "");
        EXPECT_EQ(item.Price->text, c.price);
        // The search includes inactive objects, because an unlocked item's lock image is hidden
        // but its phrase is still checked.
        EXPECT_EQ(item.LockImage->GetComponentInChildren<eng::LocalizedText>(true)->phrase, c.from);
    }
    // Unlocked for car 3 only.
    nav->NextCar();
    // Car 4 has no unlock key of its own, so the same button must lock again once the panel is
    // reopened.
    nav->OpenVinils(0);
    EXPECT_FALSE(items[0]->ButtonV->interactable);
    EXPECT_TRUE(items[0]->LockImage->activeSelf());
}

TEST_F(VinylTest, LeavingThePanelPutsTheSavedSpecialDecalBack) {
    store.SetInt("SpecialDecal0", 1);
    BuildVinyls();
    auto& special = world.CreateObject("CarSpecial").AddComponent<game::DecalSpecial>();
    special.SpecialDecal = {&world.CreateObject("Plain"), &world.CreateObject("Promo"), &world.CreateObject("Other")};
    Frame();
    EXPECT_TRUE(special.inMenu);
    // One digit per decal object in list order, so "010" means that only the second is visible.
    auto shown = [&] {
        std::string s;
        for (auto* o : special.SpecialDecal) s += o->activeSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "010");
    nav->ViewVinilSideSpecial(2);
    EXPECT_EQ(shown(), "001");
    // An ordinary side vinyl sets the special choice to 0, which shows the first object rather
    // than none.
    nav->ViewVinilSide(3);
    EXPECT_EQ(shown(), "100");
    // The save still holds 1, since the previews of 2 and 0 were never bought.
    nav->SetVinils();
    EXPECT_EQ(shown(), "010");
    // An index past the three entries matches no object, so all of them are hidden.
    special.CheckSpecialDecal(7);
    EXPECT_EQ(shown(), "000");
}

TEST_F(VinylTest, ThePromotionalDecalIsOfferedToThePromotionsNameOnTheFirstCarOnly) {
    struct Case {
        const char* name; // nullptr: none saved
        int position;
        bool shown;
    } cases[] = {
        {"MaplePost", 0, true}, {"MaplePost", 1, false}, {"mapleprost", 0, false},
        {"maplepost", 0, false}, {"MaplePost ", 0, false}, {nullptr, 0, false},
    };
    BuildVinyls();
    auto& hide = world.CreateObject("SpecialHide").AddComponent<game::SpecialButtonHide>();
    hide.Button = &world.CreateObject("SpecialButton");
    EXPECT_EQ(hide.PromotionalName, "MaplePost");
    // The name must match exactly, including case and trailing spaces. Going from position 1 back
    // to 0 relies on NextCar wrapping round after the last car.
    for (const Case& c : cases) {
        // Clears the name left by the previous case; otherwise the nullptr case would still find
        // one.
        store.DeleteAll();
        if (c.name) store.SetString("PlayerName", c.name);
        while (nav->CurrentViewCar != c.position) nav->NextCar();
        hide.ShowHideButton();
        EXPECT_EQ(hide.Button->activeSelf(), c.shown) << (c.name ? c.name : "(none)") << " at " << c.position;
    }
}

TEST_F(VinylTest, TheCatalogueCopiesOnlyClearGlobalFlags) {
    store.SetInt("TopDecal1", 1);
    store.SetInt("TopDecal2", 7); // neither 0 nor 1: left as it was
    store.SetInt("SideDecal3", 1);
    BuildVinyls();
    catalog->TopDecalLock = {0, 0, 1, 1, 0, 0};
    // Starts empty to show that UpdateBase brings the list to one entry per side vinyl, six here.
    catalog->SideDecalLock = {};
    catalog->RimsLock = {1, 1};
    store.SetInt("RimsLock0", 0);
    catalog->UpdateBase();
    // Entry 1 takes the stored 1, entry 2 keeps its old 1 because 7 is ignored, and entry 3 drops
    // from 1 to 0 because a missing key counts as 0.
    EXPECT_EQ(catalog->TopDecalLock, (std::vector<int>{0, 1, 1, 0, 0, 0}));
    EXPECT_EQ(catalog->SideDecalLock, (std::vector<int>{0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(catalog->RimsLock, (std::vector<int>{0, 0}));
}
