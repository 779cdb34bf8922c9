// Music, interface sounds and ambience, and the two switches that silence them.
#include <gtest/gtest.h>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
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

// A car body gliding along y = 0 at 5 m/s with its hit collider, through a
// waterfall's volume 3 m round x = 10. The volume hears only the hit collider.
struct AmbienceRun {
    eng::World world;
    eng::GameObject& shown = world.CreateObject("Spray");
    eng::GameObject& fall = world.CreateObject("Waterfall");
    game::AmbientSound& amb = fall.AddComponent<game::AmbientSound>();
    eng::GameObject& car = world.CreateObject("Car");
    eng::Rigidbody* body = nullptr;

    explicit AmbienceRun(float carX) {
        fall.transform().localPosition = {10.0f, 0.0f, 0.0f};
        fall.AddComponent<eng::CircleCollider>().radius = 3.0f;
        amb.AmbientOBJ = &shown;
        car.transform().localPosition = {carX, 0.0f, 0.0f};
        body = &car.AddComponent<eng::Rigidbody>();
        body->gravityScale = 0.0f;
        car.AddComponent<eng::BoxCollider>().size = {1.0f, 0.5f};  // the body: not heard
        auto& hit = world.CreateObject("HitCollider", &car.transform());
        hit.tag = "HitCollider";
        hit.AddComponent<eng::BoxCollider>().size = {1.0f, 0.5f};
        world.Frame(0.0f);
        body->SetVelocity({5.0f, 0.0f, 0.0f});
    }
    void Run(float seconds) {
        for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i) {
            body->SetVelocity({5.0f, 0.0f, 0.0f});
            world.Frame(0.02f);
        }
    }
    float x() const { return car.transform().position().x; }
};

TEST_F(SceneSound, AmbienceRisesWhileTheCarIsInItsVolumeAndFallsAfter) {
    AmbienceRun r(0.0f);
    EXPECT_FALSE(r.shown.activeSelf());
    EXPECT_TRUE(r.fall.GetComponent<eng::CircleCollider>()->isTrigger) << "the volume never holds the car up";
    r.Run(1.0f);  // x 5: still outside (the volume starts at 7, the car's edge at 5.5)
    EXPECT_FALSE(r.amb.playng);
    EXPECT_FLOAT_EQ(r.amb.source->volume, 0.0f);
    r.Run(0.4f);  // x 7: inside for a tenth of a second
    EXPECT_TRUE(r.amb.playng);
    EXPECT_TRUE(r.shown.activeSelf());
    EXPECT_TRUE(r.amb.source->isPlaying());
    const float rising = r.amb.source->volume;
    EXPECT_GT(rising, 0.0f);
    EXPECT_LT(rising, 0.25f);
    r.Run(0.2f);
    EXPECT_GT(r.amb.source->volume, rising);
    r.Run(1.2f);  // x 14: just out, falling from its full 0.25
    EXPECT_FALSE(r.amb.playng);
    EXPECT_TRUE(r.amb.source->isPlaying());
    EXPECT_GT(r.amb.source->volume, 0.15f);
    r.Run(1.0f);
    EXPECT_FALSE(r.amb.source->isPlaying());
    EXPECT_FALSE(r.shown.activeSelf());
    EXPECT_FLOAT_EQ(r.amb.source->volume, 0.0f);
}

TEST_F(SceneSound, AmbienceOvershootsByOneStepHoldsAndRisesAgainDuringTheFall) {
    eng::World world;
    auto& shown = world.CreateObject("Spray");
    auto& amb = world.CreateObject("Waterfall").AddComponent<game::AmbientSound>();
    amb.AmbientOBJ = &shown;
    world.Frame(0.0f);
    // 0.5 a second in steps of 0.1 s: 0.05 each; past 0.25 by at most one step, then held.
    amb.PlayAmbient();
    for (int i = 0; i < 20; ++i) amb.Fade(0.1f);
    EXPECT_GT(amb.source->volume, 0.25f);
    EXPECT_LE(amb.source->volume, 0.30f + 1e-5f);
    amb.playng = false;  // the car left
    for (int i = 0; i < 3; ++i) amb.Fade(0.1f);
    EXPECT_TRUE(amb.source->isPlaying()) << "still falling";
    const float falling = amb.source->volume;
    amb.PlayAmbient();  // back in during the fall: it rises from where it was
    amb.Fade(0.1f);
    EXPECT_GT(amb.source->volume, falling);

    // Sound effects off at the scene's start: never heard, even once switched on.
    store.SetInt(core::keys::kSFX.Of(), 1);
    AmbienceRun quiet(8.0f);
    core::keys::SetSoundEffectsOff(false);
    quiet.Run(0.6f);
    EXPECT_FALSE(quiet.amb.source->isPlaying());
    EXPECT_FLOAT_EQ(quiet.amb.source->volume, 0.0f);
}
