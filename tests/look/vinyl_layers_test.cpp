#include <gtest/gtest.h>

#include <tuple>

#include "core/SaveKeys.h"
#include "garage/ColorCahnger.h"
#include "garage/ColorPalete.h"
#include "garage/RimArt.h"
#include "garage/RimChanger.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "tests/look/LookFixture.h"

// The vinyls a car wears, drawn over its paint from the saved look.
class VinylLayers : public LookTest {
protected:
    void SetUp() override {
        LookTest::SetUp();
        core::SaveStore::SetCurrent(&store);
    }
    void TearDown() override {
        LookTest::TearDown();
        core::SaveStore::SetCurrent(nullptr);
    }
    game::ColorCahnger* Spawn(int car) {
        eng::GameObject* o = world->Instantiate("cars/Car" + std::to_string(car), {0, 0, 0}, {0, 90, 0});
        if (!o) return nullptr;
        Frames(1);
        return o->GetComponentInChildren<game::ColorCahnger>();
    }
    core::SaveStore store;
};

TEST_F(VinylLayers, ASavedVinylIsDrawnInItsColourOnEveryPaintedPart) {
    struct Case {
        int car, top, side, topColor, sideColor;
    } cases[] = {{0, 4, 0, 102, 0}, {0, 0, 5, 0, 58}, {5, 7, 13, 68, 1}, {6, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("car " + std::to_string(c.car) + " roof " + std::to_string(c.top) + " side " + std::to_string(c.side));
        store.DeleteAll();
        store.SetInt(core::keys::kVinilTop.Of(c.car), c.top);
        store.SetInt(core::keys::kVinilSide.Of(c.car), c.side);
        store.SetInt(core::keys::kVinilTopColor.Of(c.car), c.topColor);
        store.SetInt(core::keys::kVinilSideColor.Of(c.car), c.sideColor);
        game::ColorCahnger* look = Spawn(c.car);
        ASSERT_NE(look, nullptr);
        const auto& layers = look->vinylLayers();
        ASSERT_GE(layers.size(), size_t(look->MaterialSize)) << "a layer pair per painted part";
        for (const auto& layer : layers) {
            for (auto [r, design, color] : {std::tuple{layer.top, c.top, c.topColor}, std::tuple{layer.side, c.side, c.sideColor}}) {
                EXPECT_EQ(r->gameObject().activeSelf(), design != 0);
                if (!design) continue;
                ASSERT_NE(r->material.MainTexture(), nullptr);
                EXPECT_EQ(r->material.MainColor(), look->PaletteColor(color));
                EXPECT_FALSE(r->mesh().Empty());
                for (const eng::Vertex& v : r->mesh().vertices) {
                    EXPECT_GE(v.uv.x, 0.0f);
                    EXPECT_LE(v.uv.x, 1.0f);
                    EXPECT_GE(v.uv.y, 0.0f);
                    EXPECT_LE(v.uv.y, 1.0f);
                }
            }
        }
        world->Destroy(look->gameObject().transform().root()->gameObject());
        Frames(1);
    }
}

// The ghost of a record run turns on rims of its car's model, see-through like the ghost.
TEST_F(VinylLayers, GhostWheelsWearTheCarsRims) {
    store.SetInt(core::keys::kRimID.Of(0), 3);
    store.SetInt(core::keys::kRimColor1.Of(0), 102);
    eng::GameObject* ghosts = world->Instantiate("ghosts/GhostSet", {0, 0, 0}, {0, 90, 0});
    ASSERT_NE(ghosts, nullptr);
    eng::GameObject* wheel = ghosts->FindChild("GhostWheelF0");
    ASSERT_NE(wheel, nullptr);
    wheel->SetActive(true);
    Frames(2);
    auto* rims = wheel->GetComponentInChildren<game::RimChanger>();
    ASSERT_NE(rims, nullptr);
    EXPECT_EQ(rims->RimID, 3);
    ASSERT_EQ(rims->Rims.size(), size_t(game::RimArt::kModels));
    EXPECT_TRUE(rims->Rims[3]->activeSelf());
    auto* part1 = rims->Rims[3]->FindChild("Part1")->GetComponent<eng::MeshRenderer>();
    EXPECT_EQ(part1->material.MainColor().a, 160);
    EXPECT_EQ(part1->sortingLayer, wheel->FindChild("FWGhost")->GetComponent<eng::MeshRenderer>()->sortingLayer);
}
