// Music, interface sounds and ambience, and the two switches that silence them.
#include <gtest/gtest.h>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/audio/SoundSource.h"
#include "platform/ui/Toggle.h"
#include "shell/AmbientSound.h"
#include "shell/MusicPlay.h"
#include "shell/UIAudio.h"

namespace {

class SceneSound : public ::testing::Test {
protected:
    void SetUp() override { core::SaveStore::SetCurrent(&store); }
    void TearDown() override { core::SaveStore::SetCurrent(nullptr); }
    core::SaveStore store;
};

} // namespace

TEST_F(SceneSound, MusicFollowsItsKeyAndSwitch) {
    struct Case {
        int stored; // -1: no key
        bool playing, switchOn;
    } cases[] = {{-1, true, true}, {0, true, true}, {1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store.DeleteAll();
        if (c.stored >= 0) store.SetInt(core::keys::kMusic.Of(), c.stored);
        eng::World world;
        auto& toggle = world.CreateObject("Switch").AddComponent<eng::Toggle>();
        auto& music = world.CreateObject("Music").AddComponent<game::MusicPlay>();
        music.Music = "GarageMusic";
        music.MusicOnOff = &toggle;
        world.Frame(0.0f);
        ASSERT_NE(music.source, nullptr);
        EXPECT_EQ(music.source->isPlaying(), c.playing);
        EXPECT_EQ(toggle.isOn, c.switchOn);
        if (c.playing) {
            EXPECT_FLOAT_EQ(music.source->volume, 0.3f);
        }
    }
    // The options' switch writes the key from elsewhere; the player follows it.
    store.DeleteAll();
    eng::World world;
    auto& music = world.CreateObject("Music").AddComponent<game::MusicPlay>();
    music.Music = "GarageMusic";
    world.Frame(0.0f);
    core::keys::SetMusicOff(true);
    world.Frame(0.0f);
    EXPECT_TRUE(music.source->isPaused());
    core::keys::SetMusicOff(false);
    world.Frame(0.0f);
    EXPECT_TRUE(music.source->isPlaying());
}

TEST_F(SceneSound, InterfaceSoundsOnlyWithSoundEffectsOn) {
    eng::World world;
    store.SetInt(core::keys::kSFX.Of(), 1);
    auto& toggle = world.CreateObject("Switch").AddComponent<eng::Toggle>();
    auto& ui = world.CreateObject("UIAudio").AddComponent<game::UIAudio>();
    ui.SFXSwitch = &toggle;
    world.Frame(0.0f);
    EXPECT_FALSE(toggle.isOn);
    ui.ClickPlay();
    ui.BuyCarPlay();
    EXPECT_EQ(ui.played(), 0);
    toggle.isOn = true;
    ui.SFXon();
    EXPECT_EQ(store.GetInt(core::keys::kSFX.Of()), 0);
    ui.UpgradePlay();
    ui.PaintPlay();
    ui.PaintShakePlay();
    EXPECT_EQ(ui.played(), 3);
    // Switched off in the options: silent from the next frame.
    core::keys::SetSoundEffectsOff(true);
    world.Frame(0.0f);
    ui.ClickPlay();
    EXPECT_EQ(ui.played(), 3);
}

TEST_F(SceneSound, AmbienceRisesHoldsFallsAndStops) {
    eng::World world;
    auto& shown = world.CreateObject("Spray");
    auto& amb = world.CreateObject("Waterfall").AddComponent<game::AmbientSound>();
    amb.AmbientOBJ = &shown;
    world.Frame(0.0f);
    EXPECT_FALSE(shown.activeSelf());
    // 0.5 a second in steps of 0.1 s: 0.05 each; past 0.25 by at most one step, then held.
    for (int i = 0; i < 20; ++i) amb.Step(true, 0.1f);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_TRUE(amb.source->isPlaying());
    EXPECT_GT(amb.source->volume, 0.25f);
    EXPECT_LE(amb.source->volume, 0.30f + 1e-5f);
    for (int i = 0; i < 3; ++i) amb.Step(false, 0.1f);
    EXPECT_TRUE(amb.source->isPlaying()) << "still falling";
    // Back in during the fall: it rises again from where it was.
    const float falling = amb.source->volume;
    amb.Step(true, 0.1f);
    EXPECT_GT(amb.source->volume, falling);
    for (int i = 0; i < 20; ++i) amb.Step(false, 0.1f);
    EXPECT_FALSE(amb.source->isPlaying());
    EXPECT_FALSE(shown.activeSelf());

    // Sound effects off at the scene's start: never heard, even once switched on.
    store.SetInt(core::keys::kSFX.Of(), 1);
    eng::World quiet;
    auto& off = quiet.CreateObject("Waterfall").AddComponent<game::AmbientSound>();
    quiet.Frame(0.0f);
    core::keys::SetSoundEffectsOff(false);
    for (int i = 0; i < 10; ++i) off.Step(true, 0.1f);
    EXPECT_FALSE(off.source->isPlaying());
    EXPECT_FLOAT_EQ(off.source->volume, 0.0f);
}
