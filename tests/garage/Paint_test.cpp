#include "GarageFixture.h"

#include <filesystem>

#include "garage/ColorCahnger.h"
#include "garage/ColorPalete.h"
#include "garage/UIColorBox.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UIImage.h"

namespace {

// A model with the three painted parts of a real car.
std::string Look(int carId, int zones) {
    return R"([{"name": "Visual", "components": [{"type": "ColorCahnger", "fields": {"CarID": )" +
           std::to_string(carId) + R"(, "MaterialSize": )" + std::to_string(zones) +
           R"(, "Zone1": ["Body"], "Zone2": )" + (zones == 2 ? R"(["Trim"])" : "[]") +
           R"(, "Windows": ["Glass"]}}], "children": [
             {"name": "Body", "components": [{"type": "MeshRenderer"}]},
             {"name": "Trim", "components": [{"type": "MeshRenderer"}]},
             {"name": "Glass", "components": [{"type": "MeshRenderer"}]}]}])";
}

const eng::Color kColor21 = eng::Color::FromHex(0xC5E1F6);

} // namespace

// The paint and tint panels of the garage on a one-zone car 0 and two-zone cars after it.
class PaintTest : public GarageTest {
protected:
    void BuildPaint(int coins = 10000, int cars = 2) {
        store.SetInt("Coins", coins);
        std::filesystem::create_directories(data.path() / "catalog");
        std::filesystem::copy_file(std::filesystem::path(CRESTLINE_DATA_DIR) / "catalog" / "palette.json",
                                   data.path() / "catalog" / "palette.json",
                                   std::filesystem::copy_options::overwrite_existing);
        std::vector<CarSpec> specs = {{0, 0, Look(0, 1)}};
        for (int i = 1; i < cars; ++i) specs.push_back({0, 500, Look(i, 2)});
        Build(specs, false);
        palette = &scripts->AddComponent<game::ColorPalete>();
        nav->CP = palette;
        zone1Marker = &world.CreateObject("Color1Selected");
        zone2Marker = &world.CreateObject("Color2Selected");
        zone2Button = &world.CreateObject("Color2Button");
        nav->Color1Selected = zone1Marker;
        nav->Color2Selected = zone2Marker;
        nav->Color2Button = zone2Button;
        Frame();
        daily->mt = {core::MissionType::DestryObjects, core::MissionType::SpendMoney, core::MissionType::PaintCar,
                     core::MissionType::BuyTint};
        daily->mct = {core::MissionCountType::Any, core::MissionCountType::Any, core::MissionCountType::Car,
                      core::MissionCountType::Car};
        daily->missionAddCount = {0, 0, 0, 0};
        daily->mCount = {0, 0, 0, 0};
    }

    // Shows the next car and makes it the one the daily missions count for.
    void NextCarForMissions() {
        nav->NextCar();
        nav->SetCurCar();
        Frame();
        daily->missionAddCount = {0, 0, nav->CurrentIDcar, nav->CurrentIDcar};
        daily->mCount = {0, 0, 0, 0};
    }

    eng::Color Part(const char* name) const {
        eng::GameObject* car = nav->showroomCar();
        eng::GameObject* part = car ? car->FindChild(name) : nullptr;
        return part ? part->GetComponent<eng::MeshRenderer>()->material.MainColor() : eng::Color::Clear();
    }
    eng::Color P(int i) const { return palette->Color(i); }
    // Daily-mission progress as spent / paint steps / tints.
    std::vector<int> Reports() const { return {daily->mCount[1], daily->mCount[2], daily->mCount[3]}; }

    game::ColorPalete* palette = nullptr;
    eng::GameObject* zone1Marker = nullptr;
    eng::GameObject* zone2Marker = nullptr;
    eng::GameObject* zone2Button = nullptr;
};

TEST_F(PaintTest, TheShowroomCarWearsItsSavedLook) {
    store.SetInt("CarColor10", 68);
    store.SetInt("TintColor0", 101);
    BuildPaint();
    EXPECT_EQ(Part("Body"), P(68));
    EXPECT_EQ(Part("Glass"), P(101));
    nav->NextCar();
    Frame();
    EXPECT_EQ(Part("Body"), P(0)) << "a missing colour reads entry 0";
    EXPECT_EQ(Part("Glass"), kColor21) << "no tint bought: entry 21";
}

TEST_F(PaintTest, OpeningShowsTheSecondZoneOnlyOnTwoZoneCars) {
    BuildPaint();
    nav->PaintOpen();
    EXPECT_TRUE(zone1Marker->activeSelf());
    EXPECT_FALSE(zone2Marker->activeSelf());
    EXPECT_FALSE(zone2Button->activeSelf());
    // Called anyway, the second zone still works.
    nav->SelectColor(2);
    EXPECT_EQ(nav->SelectedColor, 2);
    EXPECT_TRUE(zone2Marker->activeSelf());
    nav->NextCar();
    Frame();
    nav->PaintOpen();
    EXPECT_TRUE(zone2Button->activeSelf());
    EXPECT_EQ(nav->SelectedColor, 1);
    EXPECT_TRUE(zone1Marker->activeSelf());
    EXPECT_FALSE(zone2Marker->activeSelf());
}

TEST_F(PaintTest, PaintPurchasesPerZone) {
    struct Case {
        const char* name;
        int coins;
        std::vector<std::pair<int, int>> steps; // zone, previewed colour (-1: no preview) then buy
        int color1, color2, coinsLeft;
        std::vector<int> reports;
        bool shop;
    } cases[] = {
        {"zone 1", 10000, {{1, 43}}, 43, 24, 9500, {500, 1, 0}, false},
        {"both zones cost 500 each", 10000, {{1, 43}, {2, 68}}, 43, 68, 9000, {1000, 2, 0}, false},
        {"exactly the price", 500, {{2, 3}}, 5, 3, 0, {500, 1, 0}, false},
        {"the saved colour again is free", 10000, {{1, 5}}, 5, 24, 10000, {0, 0, 0}, false},
        {"buying without a preview buys nothing", 10000, {{1, -1}, {2, -1}}, 5, 24, 10000, {0, 0, 0}, false},
        {"one coin short, even for the saved colour", 499, {{1, 5}}, 5, 24, 499, {0, 0, 0}, true},
    };
    BuildPaint(0, 1 + int(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextCarForMissions();
        const int car = nav->CurrentIDcar;
        const std::string key1 = "CarColor1" + std::to_string(car), key2 = "CarColor2" + std::to_string(car);
        store.SetInt(key1, 5);
        store.SetInt(key2, 24);
        store.SetInt("Coins", c.coins);
        nav->CoinsUpdate();
        shop->SetActive(false);
        nav->PaintOpen();
        for (auto [zone, color] : c.steps) {
            nav->SelectColor(zone);
            if (color >= 0) nav->ChangeColor(color);
            nav->BuyColor();
        }
        EXPECT_EQ(Pref(key1), c.color1);
        EXPECT_EQ(Pref(key2), c.color2);
        EXPECT_EQ(Pref("Coins"), c.coinsLeft);
        EXPECT_EQ(coins->text, core::NumberText(c.coinsLeft));
        EXPECT_EQ(Reports(), c.reports);
        EXPECT_EQ(Shown(shop), c.shop);
        EXPECT_EQ(nav->CurrentColor1, c.color1);
        EXPECT_EQ(nav->CurrentColor2, c.color2);
    }
}

TEST_F(PaintTest, OnlyTheZoneBeingEditedShowsAPreviewAndClosingPutsTheSavedLookBack) {
    store.SetInt("CarColor11", 5);
    store.SetInt("CarColor21", 24);
    store.SetInt("TintColor1", 101);
    store.SetInt("VinilTopColor1", 17);
    BuildPaint();
    nav->NextCar();
    Frame();
    nav->PaintOpen();
    nav->ChangeColor(43);
    EXPECT_EQ(Part("Body"), P(43));
    nav->SelectColor(2);
    EXPECT_EQ(Part("Body"), P(5)) << "zone 1 shows its saved colour again";
    nav->ChangeColor(68);
    EXPECT_EQ(Part("Trim"), P(68));
    nav->SelectColor(1);
    EXPECT_EQ(Part("Trim"), P(24));
    nav->ChangeColor(12);
    nav->TintColor(3);
    EXPECT_EQ(Part("Glass"), P(3));
    nav->PaintClose();
    EXPECT_EQ(Part("Body"), P(5));
    EXPECT_EQ(Part("Trim"), P(24));
    EXPECT_EQ(Part("Glass"), P(101));
    const eng::Material& body = nav->showroomCar()->FindChild("Body")->GetComponent<eng::MeshRenderer>()->material;
    EXPECT_EQ(body.GetColor(game::ColorCahnger::TopDecColor), P(17));
    EXPECT_EQ(Pref("CarColor11"), 5);
}

TEST_F(PaintTest, TintPurchases) {
    struct Case {
        const char* name;
        int saved;   // -1: never bought
        int preview; // -1: none
        int coins;
        int stored;  // -1: still missing
        int coinsLeft, tints;
    } cases[] = {
        {"a new tint", 4, 7, 1000, 7, 750, 1},
        {"the saved tint again is free", 4, 4, 1000, 4, 1000, 0},
        {"no preview buys nothing", 4, -1, 1000, 4, 1000, 0},
        {"tint 0 on a car that never bought one is a purchase", -1, 0, 1000, 0, 750, 1},
        {"the default tint on such a car is what it shows", -1, 21, 1000, -1, 1000, 0},
        {"one coin short", 4, 7, 249, 4, 249, 0},
    };
    BuildPaint(0, 1 + int(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextCarForMissions();
        const std::string key = "TintColor" + std::to_string(nav->CurrentIDcar);
        if (c.saved >= 0) store.SetInt(key, c.saved);
        store.SetInt("Coins", c.coins);
        shop->SetActive(false);
        nav->TintOpen();
        if (c.preview >= 0) nav->TintColor(c.preview);
        nav->TintColorBuy();
        if (c.stored >= 0)
            EXPECT_EQ(Pref(key), c.stored);
        else
            EXPECT_FALSE(store.HasKey(key));
        EXPECT_EQ(Pref("Coins"), c.coinsLeft);
        EXPECT_EQ(daily->mCount[3], c.tints);
        EXPECT_EQ(daily->mCount[1], c.coins - c.coinsLeft);
        EXPECT_EQ(Shown(shop), c.coins < 250);
    }
}

TEST_F(PaintTest, ColourBoxesShowTheChosenColours) {
    store.SetInt("CarColor10", 68);
    store.SetInt("CarColor20", 17);
    store.SetInt("RimColor20", 102);
    BuildPaint();
    struct Case {
        int num;
        bool rim;
        eng::Color shows;
    } cases[] = {{1, false, P(68)}, {2, false, P(17)}, {1, true, P(0)}, {2, true, P(102)}};
    std::vector<eng::UIImage*> boxes;
    for (const Case& c : cases) {
        eng::GameObject& o = world.CreateObject("Box");
        o.SetActive(false);
        boxes.push_back(&o.AddComponent<eng::UIImage>());
        auto& box = o.AddComponent<game::UIColorBox>();
        box.ColorNum = c.num;
        box.Rim = c.rim;
        o.SetActive(true);
    }
    nav->PaintOpen();
    Frame();
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i]->color, cases[i].shows) << i;
}
