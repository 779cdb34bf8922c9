#include <gtest/gtest.h>

#include "core/Keys.h"
#include "core/SaveStore.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "replay/ReplaySystem.h"

namespace {

struct GhostWorld {
    core::SaveStore store;
    eng::World world;
    eng::GameObject* set = nullptr;
    game::GhostActivation* activation = nullptr;

    GhostWorld() {
        core::SaveStore::SetCurrent(&store);
        set = world.Instantiate("ghosts/GhostSet", {4.0f, 1.0f, 0.0f}, {});
        if (set) activation = set->GetComponent<game::GhostActivation>();
        world.Frame(eng::Time::fixedDeltaTime);
    }
    ~GhostWorld() { core::SaveStore::SetCurrent(nullptr); }
};

void ExpectTranslucentGhostLayer(eng::GameObject& o, const std::string& what) {
    std::vector<eng::MeshRenderer*> rs;
    o.GetComponentsInChildren(rs, true);
    ASSERT_FALSE(rs.empty()) << what;
    for (auto* r : rs) {
        // Hidden parts have not woken yet, so look at what they will be built from.
        ASSERT_FALSE(r->shapes.empty()) << what;
        for (const auto& shape : r->shapes) EXPECT_LT(shape.color.a, 255) << what << " is see-through";
        EXPECT_EQ(r->sortingLayer, eng::RenderLayer::Ghosts) << what << " draws behind the player";
    }
}

} // namespace

TEST(GhostSet, HasABodyAndTwoWheelsForEveryCar) {
    GhostWorld g;
    ASSERT_NE(g.set, nullptr);
    ASSERT_NE(g.activation, nullptr);
    EXPECT_EQ(g.set->tag, "Ghosts");
    // The recorder finds the set by its tag among active objects.
    EXPECT_EQ(g.world.FindWithTag("Ghosts"), g.set);
    ASSERT_EQ(g.activation->Ghosts.size(), 7u);
    ASSERT_EQ(g.activation->WheelsF.size(), 7u);
    ASSERT_EQ(g.activation->WheelsB.size(), 7u);
    for (int id = 0; id < 7; ++id) {
        std::string car = "car " + std::to_string(id);
        eng::GameObject* body = g.activation->Ghosts[size_t(id)];
        eng::GameObject* front = g.activation->WheelsF[size_t(id)];
        eng::GameObject* back = g.activation->WheelsB[size_t(id)];
        ASSERT_TRUE(body && front && back) << car;
        EXPECT_FALSE(body->activeSelf()) << car << ": nothing shows before the ghost is switched on";
        EXPECT_FALSE(front->activeSelf()) << car;
        EXPECT_FALSE(back->activeSelf()) << car;
        ASSERT_NE(front->FindChild("FWGhost"), nullptr) << car;
        ASSERT_NE(back->FindChild("BWGhost"), nullptr) << car;
        ExpectTranslucentGhostLayer(*body, car + " body");
        ExpectTranslucentGhostLayer(*front, car + " front wheel");
        ExpectTranslucentGhostLayer(*back, car + " back wheel");
    }
    // Before the ghost is shown, no wheel answers to its name.
    EXPECT_EQ(g.world.Find("FWGhost"), nullptr);
    EXPECT_EQ(g.world.Find("BWGhost"), nullptr);
}

TEST(GhostSet, ShowsOnlyTheRecordCarAndItsWheelsAnswerByName) {
    GhostWorld g;
    ASSERT_NE(g.activation, nullptr);
    g.store.SetInt("GhostRecording", 1);
    g.activation->GhostID = 4;
    g.activation->GhostActive();
    g.world.Frame(eng::Time::fixedDeltaTime);
    for (int id = 0; id < 7; ++id) EXPECT_EQ(g.activation->Ghosts[size_t(id)]->activeSelf(), id == 4) << id;
    eng::GameObject* fw = g.world.Find("FWGhost");
    eng::GameObject* bw = g.world.Find("BWGhost");
    ASSERT_NE(fw, nullptr);
    ASSERT_NE(bw, nullptr);
    EXPECT_EQ(fw->transform().parent(), &g.activation->WheelsF[4]->transform());
    EXPECT_EQ(bw->transform().parent(), &g.activation->WheelsB[4]->transform());
}

TEST(GhostSet, WheelsDoNotRideOnTheBody) {
    GhostWorld g;
    ASSERT_NE(g.activation, nullptr);
    eng::GameObject* wheel = g.activation->WheelsF[0];
    EXPECT_EQ(wheel->transform().parent(), nullptr);
    eng::Vec3 before = wheel->transform().position();
    // Playback moves the body and each wheel on its own.
    g.set->transform().SetPosition({40.0f, 3.0f, 0.0f});
    eng::Vec3 after = wheel->transform().position();
    EXPECT_FLOAT_EQ(before.x, after.x);
    EXPECT_FLOAT_EQ(before.y, after.y);
}
