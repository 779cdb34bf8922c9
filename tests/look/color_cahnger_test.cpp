#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "core/Keys.h"
#include "core/SaveStore.h"
#include "garage/ColorCahnger.h"
#include "garage/ColorPalete.h"
#include "platform/GameObject.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

using eng::Color;
using game::ColorCahnger;
using game::ColorPalete;

namespace {

// A fresh in-memory store for the length of a scope.
class ScopedStore {
public:
    ScopedStore() { core::SaveStore::SetCurrent(&store_); }
    ~ScopedStore() { core::SaveStore::SetCurrent(nullptr); }
    void Set(const core::Key& key, int v) { store_.SetInt(key, v); }

private:
    core::SaveStore store_;
};

eng::GameObject* SpawnCar(eng::World& world, int id) {
    return world.Instantiate("cars/Car" + std::to_string(id), {0.0f, 2.0f, 0.0f}, {0.0f, 90.0f, 0.0f});
}

Color MainColor(eng::GameObject& car, const char* part) {
    eng::GameObject* o = car.FindChild(part);
    if (!o) return Color::Clear();
    auto* r = o->GetComponent<eng::MeshRenderer>();
    return r ? r->material.MainColor() : Color::Clear();
}

} // namespace

TEST(Palette, HasTheGamesHundredAndThreeColours) {
    eng::World world;
    std::vector<Color> p;
    std::string error;
    ASSERT_TRUE(ColorPalete::LoadPalette(world.loader().dataDir() / "catalog" / "palette.json", p, &error)) << error;
    ASSERT_EQ(p.size(), 103u);
    // The palette as the game's artists fixed it, ten to a row.
    const std::uint32_t table[ColorPalete::kSize] = {
        0xAFAFAF, 0xE1E1E1, 0xAFAFAF, 0x7D7D7D, 0x505050, 0x323232, 0xC6D1EF, 0x5065A8, 0x2D4197, 0x2C3674,
        0x212759, 0xC3D2EF, 0x6E87CA, 0x3255A6, 0x2B4989, 0x232F61, 0xBBDAEC, 0x76B0E2, 0x4675BB, 0x2D5593,
        0x28356C, 0xC5E1F6, 0x7ECCF0, 0x5DAFEB, 0x3E6DB3, 0x253B6D, 0xC9E1E3, 0x93C4C9, 0x5DA8A4, 0x3D6A7F,
        0x283F5F, 0xC5DFD2, 0x91C3A8, 0x5EA46E, 0x3C6E6B, 0x2A3F36, 0xC4DEC5, 0x92C396, 0x62A05D, 0x417340,
        0x274128, 0xCBE3C3, 0xA7CF90, 0x6CAF4E, 0x526C3C, 0x2D3F25, 0xE7EEBB, 0xD5E29A, 0xB4CD4D, 0x78783A,
        0x3E3C25, 0xFBF6BC, 0xFAF58F, 0xFDF238, 0xAF7E32, 0x775935, 0xFBE8B0, 0xF9D597, 0xDE9B32, 0xAC5A32,
        0x4C2F21, 0xF5DBC0, 0xEFB891, 0xCC6322, 0xA0412B, 0x562E24, 0xEDBBC7, 0xE18B96, 0xCA2428, 0x90252B,
        0x582722, 0xEBBFCC, 0xDE8D9E, 0xCE1E44, 0x842634, 0x572530, 0xE9C9D6, 0xDC90AE, 0xCF185B, 0x82243F,
        0x542535, 0xF0CBDD, 0xDC8FB9, 0xCD0088, 0x7A2661, 0x4E233F, 0xE0C6DF, 0xBD8DB7, 0xA1398E, 0x662E6D,
        0x422448, 0xCBB8DD, 0x9A81BB, 0x5C3C91, 0x543070, 0x39244B, 0xC1C2D7, 0x807CB9, 0x2F409C, 0x2A3374,
        0x22285C, 0x141414, 0xFFFFFF};
    for (int i = 0; i < ColorPalete::kSize; ++i) {
        EXPECT_EQ(p[size_t(i)], Color::FromHex(table[i])) << "entry " << i;
        EXPECT_EQ(p[size_t(i)].a, 255) << "entry " << i;
    }
}

TEST(Palette, BadFilesAreRefusedAndLeaveTheListAlone) {
    auto dir = std::filesystem::temp_directory_path() / "crest_look_palette";
    std::filesystem::create_directories(dir);
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {{"not json", "{\"Colors\": [\"#fff"},
                          {"no list", "{\"Colours\": []}"},
                          {"bad colour", "{\"Colors\": [\"#FFFFFF\", \"red\"]}"},
                          {"channel out of range", "{\"Colors\": [[300, 0, 0]]}"}};
    for (const Case& c : cases) {
        auto file = dir / "p.json";
        { std::ofstream(file) << c.text; }
        std::vector<Color> p = {Color::Red()};
        std::string error;
        EXPECT_FALSE(ColorPalete::LoadPalette(file, p, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(p.size(), 1u) << c.name;
    }
    std::vector<Color> p;
    EXPECT_FALSE(ColorPalete::LoadPalette(dir / "missing.json", p, nullptr));
}

// Paint zones and tint from the store, as a car model starts.
TEST(ColorCahnger, PaintsZonesAndWindowsFromTheStore) {
    struct Case {
        const char* name;
        int car;
        int color1, color2, tint;  // -1: key missing
        std::uint32_t body, paint2, windows;
    };
    const Case cases[] = {
        {"one zone, saved tint", 0, 68, 24, 3, 0xCA2428, 0, 0x7D7D7D},
        {"one zone, no tint key reads entry 21", 2, 49, -1, -1, 0x78783A, 0, 0xC5E1F6},
        {"two zones", 5, 1, 17, 101, 0xE1E1E1, 0x76B0E2, 0x141414},
        {"missing colours read entry 0", 6, -1, -1, -1, 0xAFAFAF, 0xAFAFAF, 0xC5E1F6},
        {"an index outside the palette reads entry 0", 6, 500, -7, 103, 0xAFAFAF, 0xAFAFAF, 0xAFAFAF},
    };
    for (const Case& c : cases) {
        ScopedStore keys;
        if (c.color1 != -1) keys.Set(core::Key("CarColor1", c.car), c.color1);
        if (c.color2 != -1) keys.Set(core::Key("CarColor2", c.car), c.color2);
        if (c.tint != -1) keys.Set(core::Key("TintColor", c.car), c.tint);
        eng::World world;
        eng::GameObject* car = SpawnCar(world, c.car);
        ASSERT_NE(car, nullptr) << c.name;
        world.Frame(eng::Time::fixedDeltaTime);
        EXPECT_EQ(MainColor(*car, "Body"), Color::FromHex(c.body)) << c.name;
        if (c.paint2) {
            EXPECT_EQ(MainColor(*car, "Paint2"), Color::FromHex(c.paint2)) << c.name;
        }
        if (car->FindChild("Windows")) {
            EXPECT_EQ(MainColor(*car, "Windows"), Color::FromHex(c.windows)) << c.name;
        }
        auto* body = car->FindChild("Body")->GetComponent<eng::MeshRenderer>();
        EXPECT_FLOAT_EQ(body->material.GetFloat("_DarkValue"), 1.0f) << c.name;
    }
}

TEST(ColorCahnger, PreviewsChangeOnlyTheMaterialsAndRefreshPutsTheSavedLookBack) {
    ScopedStore keys;
    keys.Set(core::Key("CarColor1", 5), 68);
    keys.Set(core::Key("CarColor2", 5), 24);
    eng::World world;
    eng::GameObject* car = SpawnCar(world, 5);
    world.Frame(eng::Time::fixedDeltaTime);
    auto* look = car->GetComponentInChildren<ColorCahnger>();
    ASSERT_NE(look, nullptr);
    look->SetZone1Color(43);
    look->SetZone2Color(1);
    look->SetTint(4);
    EXPECT_EQ(MainColor(*car, "Body"), look->PaletteColor(43));
    EXPECT_EQ(MainColor(*car, "Paint2"), look->PaletteColor(1));
    EXPECT_EQ(MainColor(*car, "Windows"), look->PaletteColor(4));
    EXPECT_EQ(core::Prefs().GetInt(core::Key("CarColor1", 5)), 68);
    look->Refresh();
    EXPECT_EQ(MainColor(*car, "Body"), Color::FromHex(0xCA2428));
    EXPECT_EQ(MainColor(*car, "Paint2"), Color::FromHex(0x3E6DB3));
    EXPECT_EQ(MainColor(*car, "Windows"), Color::FromHex(0xC5E1F6));
}

// Every model: a look with its own id, wheels that spin with the physics
// wheels, and parts that sort together at the car.
TEST(ColorCahnger, EveryCarModelHasItsLook) {
    for (int id = 0; id < 7; ++id) {
        eng::World world;
        eng::GameObject* car = SpawnCar(world, id);
        ASSERT_NE(car, nullptr) << id;
        eng::GameObject* visual = car->FindChild("Visual");
        ASSERT_NE(visual, nullptr) << id;
        auto* look = visual->GetComponent<ColorCahnger>();
        ASSERT_NE(look, nullptr) << id;
        EXPECT_EQ(look->CarID, id);
        EXPECT_EQ(look->MaterialSize, id >= 5 ? 2 : 1) << id;
        ASSERT_FALSE(look->Zone1.empty());
        for (auto [wheel, mount] : {std::pair{"WheelF", "FW"}, std::pair{"WheelB", "BW"}}) {
            auto* r = car->FindChild(wheel)->GetComponent<eng::MeshRenderer>();
            ASSERT_NE(r, nullptr) << id << wheel;
            EXPECT_EQ(r->poseFrom.get(), car->FindChild(mount)) << id << wheel;
            EXPECT_GT(r->mesh().TriangleCount(), 50u) << id << wheel;
        }
        std::vector<eng::MeshRenderer*> parts;
        visual->GetComponentsInChildren(parts);
        EXPECT_GE(parts.size(), 7u) << id;
        for (auto* p : parts) {
            EXPECT_EQ(p->sortGroup.get(), car) << id << " " << p->gameObject().name;
            EXPECT_FALSE(p->mesh().Empty()) << id << " " << p->gameObject().name;
        }
        EXPECT_NE(car->FindChild("Lights"), nullptr) << id;
        EXPECT_NE(car->FindChild("Shadow"), nullptr) << id;
    }
}

TEST(ColorCahnger, WheelLooksFollowTheSuspensionAndTurn) {
    eng::World world;
    auto& ground = world.CreateObject("Ground");
    auto& edge = ground.AddComponent<eng::EdgeCollider>();
    edge.points = {{-50.0f, 0.0f}, {200.0f, 0.0f}};
    eng::GameObject* car = SpawnCar(world, 0);
    for (int i = 0; i < 60; ++i) world.Frame(eng::Time::fixedDeltaTime);
    eng::GameObject* fw = car->FindChild("FW");
    eng::Quat before = fw->transform().rotation();
    auto* ctl = car->GetComponent<eng::Rigidbody>();
    ctl->SetVelocity({8.0f, 0.0f, 0.0f});
    for (int i = 0; i < 20; ++i) world.Frame(eng::Time::fixedDeltaTime);
    // The wheel object the look is drawn at sits where the wheel rests and has turned.
    eng::Vec3 p = fw->transform().position();
    EXPECT_NEAR(p.y, 0.31f, 0.05f);
    EXPECT_LT(std::fabs(eng::Dot(before, fw->transform().rotation())), 0.999f);
}
