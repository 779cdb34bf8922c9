// The small scripts that apply the stored quality choices in a scene.
#include <gtest/gtest.h>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "shell/FPSmeter.h"
#include "shell/HDBG.h"
#include "shell/ResolutionControl.h"
#include "shell/WorldQuality.h"
#include "shell/offOnShadows.h"

namespace {

class Companions : public ::testing::Test {
protected:
    void SetUp() override { core::SaveStore::SetCurrent(&store); }
    void TearDown() override { core::SaveStore::SetCurrent(nullptr); }
    core::SaveStore store;
};

} // namespace

// HDBG and WorldQuality act on 0 and 1 only; a missing key reads 0.
TEST_F(Companions, BackdropAndDetailGroupFollowTheirKeys) {
    struct Case {
        int stored; // -1: no key
        bool hdShown, sdShown, detailShown;
    } cases[] = {{-1, true, false, true}, {0, true, false, true}, {1, false, true, false}, {7, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store.DeleteAll();
        if (c.stored >= 0) {
            store.SetInt(core::keys::kHDBG.Of(), c.stored);
            store.SetInt(core::keys::kWorldQuality.Of(), c.stored);
        }
        eng::World world;
        auto& hd = world.CreateObject("HD");
        auto& sd = world.CreateObject("SD");
        auto& detail = world.CreateObject("HighDetails");
        auto& bg = world.CreateObject("Backdrop").AddComponent<game::HDBG>();
        bg.BG_HD = &hd;
        bg.BG_SD = &sd;
        world.CreateObject("Quality").AddComponent<game::WorldQuality>();
        world.Frame(0.0f);
        EXPECT_EQ(hd.activeSelf(), c.hdShown);
        EXPECT_EQ(sd.activeSelf(), c.sdShown);
        EXPECT_EQ(detail.activeSelf(), c.detailShown);
    }
    // A scene without the group: nothing to do, nothing breaks.
    eng::World world;
    auto& q = world.CreateObject("Quality").AddComponent<game::WorldQuality>();
    world.Frame(0.0f);
    EXPECT_EQ(q.HighDetails, nullptr);
}

TEST_F(Companions, ShadowVariants) {
    eng::World world;
    auto& skin = world.CreateObject("SkinShadow");
    skin.tag = "Skin";
    auto& proj = world.CreateObject("ProjShadow");
    proj.tag = "Proj";
    auto& s = world.CreateObject("Switch").AddComponent<game::offOnShadows>();
    world.Frame(0.0f);
    ASSERT_EQ(s.Skin, &skin);
    ASSERT_EQ(s.Proj, &proj);
    EXPECT_EQ(s.Player, nullptr); // no car tagged: the switch still works on what it found
    s.ProjOn();
    EXPECT_FALSE(skin.activeSelf());
    EXPECT_TRUE(proj.activeSelf());
    s.SkinOn();
    EXPECT_TRUE(skin.activeSelf());
    EXPECT_FALSE(proj.activeSelf());
    s.OffShadows();
    EXPECT_FALSE(skin.activeSelf());
    EXPECT_FALSE(proj.activeSelf());
}

TEST_F(Companions, FrameCounterAveragesEachInterval) {
    eng::World world;
    auto& o = world.CreateObject("Counter");
    auto& label = o.AddComponent<eng::Text>();
    auto& meter = o.AddComponent<game::FPSmeter>();
    meter.FPS_On = true;
    world.Frame(0.0f);
    // Ten frames at 50 and ten at 25 a second: 0.6 s, past the 0.5 s interval
    // on the 18th frame, when the mean is (10*50 + 8*25) / 18.
    for (int i = 0; i < 10; ++i) meter.Count(0.02f, 1.0f);
    for (int i = 0; i < 7; ++i) meter.Count(0.04f, 1.0f);
    EXPECT_EQ(label.text, "");
    meter.Count(0.04f, 1.0f);
    EXPECT_EQ(label.text, "FPS - 38.89");
    EXPECT_EQ(meter.frames, 0);
    meter.Count(0.0f, 1.0f); // a frame of no length is not counted
    EXPECT_EQ(meter.frames, 0);

    // Off by scene data, the label is hidden.
    eng::World other;
    auto& p = other.CreateObject("Counter");
    auto& hidden = p.AddComponent<eng::Text>();
    p.AddComponent<game::FPSmeter>();
    other.Frame(0.0f);
    EXPECT_FALSE(hidden.enabled());
}

TEST_F(Companions, OneResolutionControlForTheRun) {
    eng::World world;
    auto& first = world.CreateObject("A").AddComponent<game::ResolutionControl>();
    world.Frame(0.0f);
    EXPECT_EQ(game::ResolutionControl::Inst, &first);
    EXPECT_TRUE(first.gameObject().persistent());
    world.CreateObject("B").AddComponent<game::ResolutionControl>();
    world.Frame(0.0f);
    world.Frame(0.0f);
    EXPECT_EQ(game::ResolutionControl::Inst, &first);
    EXPECT_EQ(world.FindObjectsOfType<game::ResolutionControl>(true).size(), 1u);
}
