#include "GarageFixture.h"

#include <filesystem>

#include "garage/ColorPalete.h"
#include "garage/DecalBase.h"
#include "garage/HideRimsButton.h"
#include "garage/MaterialBase.h"
#include "garage/RimArt.h"
#include "garage/RimChanger.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"

namespace {
// A model with a painted body and two wheels, as the car looks have them.
std::string WheeledLook(int carId) {
    return R"([{"name": "Visual", "components": [{"type": "ColorCahnger", "fields": {"CarID": )" + std::to_string(carId) +
           R"(, "Zone1": ["Body"]}}], "children": [
             {"name": "Body", "components": [{"type": "MeshRenderer"}]},
             {"name": "WheelF", "components": [{"type": "MeshRenderer", "fields": {"shapes": [{"kind": "wheel", "radius": 0.3, "depth": 0.2}]}}]},
             {"name": "WheelB", "components": [{"type": "MeshRenderer", "fields": {"shapes": [{"kind": "wheel", "radius": 0.3, "depth": 0.2}]}}]}]}])";
}
} // namespace

// The rim panel of a garage with three wheeled cars; rim 1 costs 2500 with a
// 10 % bonus, rim 2 costs 3000.
class RimTest : public GarageTest {
protected:
    void BuildRims(int coins = 10000) {
        store.SetInt("Coins", coins);
        std::filesystem::create_directories(data.path() / "catalog");
        std::filesystem::copy_file(std::filesystem::path(CRESTLINE_DATA_DIR) / "catalog" / "palette.json",
                                   data.path() / "catalog" / "palette.json",
                                   std::filesystem::copy_options::overwrite_existing);
        Build({{0, 0, WheeledLook(0)}, {0, 0, WheeledLook(1)}, {0, 0, WheeledLook(2)}}, false);
        palette = &scripts->AddComponent<game::ColorPalete>();
        nav->CP = palette;
        eng::GameObject& catalogs = world.CreateObject("ItemCatalog");
        catalogs.SetActive(false);
        auto& vinyls = catalogs.AddComponent<game::DecalBase>();
        vinyls.RimMultip = {0, 10, 0};
        rims = &catalogs.AddComponent<game::MaterialBase>();
        rims->RimPrice = {0, 2500, 3000};
        catalogs.SetActive(true);
        nav->DB = &vinyls;
        nav->MB = rims;
        Frame();
        Frame(); // the wheels' rims start
        daily->mt = {core::MissionType::DestryObjects, core::MissionType::SpendMoney, core::MissionType::BuyRims,
                     core::MissionType::PaintRims};
        daily->mct = {core::MissionCountType::Any, core::MissionCountType::Any, core::MissionCountType::Car,
                      core::MissionCountType::Car};
        daily->missionAddCount = {0, 0, 0, 0};
        daily->mCount = {0, 0, 0, 0};
    }
    std::vector<game::RimChanger*> Wheels() const { return game::RimChanger::All(); }
    // The colours of the shown rim model of the first wheel, as part 1 / part 2 / disc palette entries.
    bool ShowsColours(int part1, int part2) const {
        for (game::RimChanger* w : Wheels()) {
            eng::GameObject* model = w->Rims[size_t(w->RimID)];
            if (!model->activeSelf()) return false;
            auto colour = [&](const char* part) {
                return model->FindChild(part)->GetComponent<eng::MeshRenderer>()->material.MainColor();
            };
            if (colour("Part1") != palette->Color(part1) || colour("Part2") != palette->Color(part2) ||
                colour("Disc") != palette->Color(part2))
                return false;
        }
        return true;
    }

    game::ColorPalete* palette = nullptr;
    game::MaterialBase* rims = nullptr;
};

TEST(RimArt, TenModelsOfTwoPartsAndADiscWithinTheRim) {
    EXPECT_GE(game::RimArt::kModels, 11);
    const auto stock = game::RimArt::Build(0, 0.3f, -0.1f);
    EXPECT_TRUE(stock.part1.Empty() && stock.part2.Empty() && stock.disc.Empty());
    for (int m = 1; m < game::RimArt::kModels; ++m) {
        SCOPED_TRACE(std::string(game::RimArt::Name(m)));
        const auto parts = game::RimArt::Build(m, 0.3f, -0.1f);
        EXPECT_FALSE(parts.part1.Empty());
        EXPECT_FALSE(parts.part2.Empty());
        EXPECT_FALSE(parts.disc.Empty());
        for (const eng::Mesh* mesh : {&parts.part1, &parts.part2, &parts.disc})
            for (const eng::Vertex& v : mesh->vertices) {
                EXPECT_LE(std::hypot(v.position.x, v.position.y), 0.3f * 0.69f) << "inside the tyre";
                EXPECT_LT(v.position.z, -0.1f) << "in front of the wheel's face";
            }
    }
}

TEST_F(RimTest, EveryWheelGetsRimsThatFollowTheSavedRim) {
    store.SetInt("RimID0", 2);
    store.SetInt("RimColor10", 43);
    store.SetInt("RimColor20", 68);
    BuildRims();
    ASSERT_EQ(Wheels().size(), 2u);
    for (game::RimChanger* w : Wheels()) {
        EXPECT_EQ(w->gameObject().tag, "Rim");
        EXPECT_EQ(w->RimID, 2);
        ASSERT_EQ(w->Rims.size(), size_t(game::RimArt::kModels));
        for (size_t i = 0; i < w->Rims.size(); ++i) EXPECT_EQ(w->Rims[i]->activeSelf(), i == 2) << i;
    }
    EXPECT_TRUE(ShowsColours(43, 68));
}

TEST_F(RimTest, BuyingARimGivesItColourOneAndItsBonus) {
    store.SetInt("RimColor10", 43);
    store.SetInt("RimColor20", 68);
    BuildRims();
    nav->RimOpen();
    nav->RimsSelect(1);
    EXPECT_TRUE(ShowsColours(1, 1)) << "a rim not fitted previews in colour 1 whatever is saved";
    nav->BuyRims();
    EXPECT_EQ(Pref("RimID0"), 1);
    EXPECT_EQ(Pref("RimBonus0"), 10);
    EXPECT_EQ(Pref("RimColor10"), 1);
    EXPECT_EQ(Pref("RimColor20"), 1);
    EXPECT_EQ(Pref("Coins"), 7500);
    EXPECT_EQ(daily->mCount[1], 2500);
    EXPECT_EQ(daily->mCount[2], 1);
    // The fitted rim again: nothing at all.
    nav->RimsSelect(1);
    nav->BuyRims();
    EXPECT_EQ(Pref("Coins"), 7500);
    EXPECT_EQ(daily->mCount[2], 1);
    EXPECT_FALSE(Shown(shop));
}

TEST_F(RimTest, TooFewCoinsForARimOpenTheShop) {
    BuildRims(2499);
    nav->RimsSelect(1);
    nav->BuyRims();
    EXPECT_TRUE(Shown(shop));
    EXPECT_EQ(Pref("RimID0"), 0);
    EXPECT_EQ(Pref("Coins"), 2499);
}

TEST_F(RimTest, RimColoursArePaidEvenWhenUnchanged) {
    store.SetInt("RimID0", 2);
    store.SetInt("RimColor10", 43);
    store.SetInt("RimColor20", 68);
    BuildRims();
    nav->RimColorOpenClose();
    nav->ColorRimBuy();
    EXPECT_EQ(Pref("Coins"), 9500);
    EXPECT_EQ(daily->mCount[3], 1);
    nav->ColorRim(12);           // part 1
    nav->ColorRimSelect(2);
    nav->ColorRim(101);          // part 2 and the disc
    EXPECT_TRUE(ShowsColours(12, 101));
    nav->ColorRimSelect(3);      // no such part: nothing changes
    EXPECT_EQ(nav->SelectedColor, 2);
    nav->ColorRimBuy();
    EXPECT_EQ(Pref("RimColor10"), 12);
    EXPECT_EQ(Pref("RimColor20"), 101);
    EXPECT_EQ(Pref("Coins"), 9000);
}

TEST_F(RimTest, ClosingThePanelPutsTheSavedRimBackOnWheelsThatStillExist) {
    store.SetInt("RimID0", 2);
    store.SetInt("RimColor10", 43);
    store.SetInt("RimColor20", 68);
    BuildRims();
    nav->RimsSelect(1);
    nav->RimClose();
    EXPECT_TRUE(ShowsColours(43, 68));
    for (game::RimChanger* w : Wheels()) EXPECT_EQ(w->RimID, 2);
    nav->RimsSelect(1);
    nav->NextCar(); // the previewed wheels go with their car
    Frame();
    nav->RimClose(); // and are skipped
    Frame();
    for (game::RimChanger* w : Wheels()) EXPECT_EQ(w->RimID, 0) << "the next car's own rim";
}

TEST_F(RimTest, BiggerWheelSizesScaleTheShownRim) {
    store.SetInt("RimID0", 1);
    BuildRims();
    game::RimChanger& w = *Wheels()[0];
    struct Case {
        int size;
        float scale;
    } cases[] = {{3, 1.5f}, {4, 1.2f}, {2, 1.0f}, {1, 1.0f}, {5, 1.0f}};
    for (const Case& c : cases) {
        w.ChangeWheelSize(c.size);
        eng::Vec3 s = w.Rims[1]->transform().localScale;
        EXPECT_FLOAT_EQ(s.x, c.scale) << c.size;
        EXPECT_FLOAT_EQ(s.y, c.scale) << c.size;
        EXPECT_FLOAT_EQ(s.z, 1.0f) << c.size;
    }
    w.ChangeWheelSize(3);
    w.ChangeWheelSize(7); // 5 or more leaves the scale alone
    EXPECT_FLOAT_EQ(w.Rims[1]->transform().localScale.x, 1.5f);
}

TEST_F(RimTest, TheRimButtonStaysAwayFromTwoCarsAndFromCarsNotOwned) {
    store.SetInt("Car1", 1);
    store.SetInt("Car2", 1);
    BuildRims();
    auto& hide = world.CreateObject("Hider").AddComponent<game::HideRimsButton>();
    hide.Button = &world.CreateObject("RimButton");
    hide.CarID = {1, 7};
    const bool expected[] = {true, false, true};
    for (int position = 0; position < 3; ++position) {
        Frame();
        EXPECT_EQ(hide.Button->activeSelf(), expected[position]) << position;
        nav->NextCar();
    }
    store.SetInt("Car2", 0);
    nav->NextCar();
    nav->NextCar();
    Frame();
    EXPECT_FALSE(hide.Button->activeSelf()) << "a car not owned";
}
