#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio/AudioGroup.h"
#include "platform/audio/AudioSource.h"
#include "tests/audio/AudioWorldSupport.h"

using audiotest::AudioWorldTest;
using audiotest::Backend;
using audiotest::Tone;
using eng::AudioSystem;
using eng::SoundSource;

namespace {

class AudioSystemTest : public AudioWorldTest {};

TEST_P(AudioSystemTest, LibraryHoldsTheSynthesisedClipsAndWhatTheGameAdds) {
    for (const char* name : {"StartBeep", "StartTone", "Refuel", "HitSmall", "HitNormal", "HitBig", "Click",
                             "EngineIdle", "EngineLow", "EngineHigh", "Rain", "GarageMusic"})
        EXPECT_TRUE(audio().HasClip(name)) << name;
    EXPECT_EQ(audio().Clip("NoSuchClip"), nullptr);
    EXPECT_EQ(audio().Clip(""), nullptr);

    auto mine = Tone(0.5f, "StartBeep");
    EXPECT_TRUE(audio().AddClip(mine));
    EXPECT_EQ(audio().Clip("StartBeep"), mine) << "a clip of the game replaces the default of that name";
    EXPECT_FALSE(audio().AddClip(nullptr));
    EXPECT_FALSE(audio().AddClip(Tone(0.5f, "")));
}

TEST_P(AudioSystemTest, GroupsSitUnderTheMasterAndNewOnesUnderSfx) {
    EXPECT_EQ(audio().Music().Parent(), nullptr);
    EXPECT_EQ(audio().Sfx().Parent(), nullptr);
    EXPECT_EQ(audio().Ui().Parent(), nullptr);
    EXPECT_EQ(&audio().Group("SFX"), &audio().Sfx());
    eng::AudioGroup& engine = audio().Group("EngineMixer");
    EXPECT_EQ(engine.Parent(), &audio().Sfx());
    EXPECT_EQ(&audio().Group("EngineMixer"), &engine);
    EXPECT_EQ(audio().FindGroup("Nothing"), nullptr);
}

// The sound switches mute whole groups at once; the store is the game's business.
TEST_P(AudioSystemTest, SwitchesMuteTheirGroups) {
    SoundSource& sfx = Source("Gate");
    SoundSource& ui = Source("Button");
    ui.SetGroup("UI");
    SoundSource& music = Source("Music");
    music.SetGroup("Music");
    SoundSource& engine = Source("Engine");
    engine.SetGroup("EngineMixer");
    SoundSource& master = Source("Direct");
    master.SetGroup("");
    for (SoundSource* s : {&sfx, &ui, &music, &engine, &master}) s->Play();

    struct Case {
        bool sfxOff, musicOff;
        float sfx, ui, music, engine, master;
    };
    const Case cases[] = {
        {false, false, 1, 1, 1, 1, 1},
        {true, false, 0, 0, 1, 0, 1},
        {false, true, 1, 1, 0, 1, 1},
        {true, true, 0, 0, 0, 0, 1},
        {false, false, 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sfxOff) + std::to_string(c.musicOff));
        audio().SetSfxMuted(c.sfxOff);
        audio().SetMusicMuted(c.musicOff);
        EXPECT_EQ(audio().SfxMuted(), c.sfxOff);
        EXPECT_EQ(audio().MusicMuted(), c.musicOff);
        EXPECT_EQ(sfx.Source()->OutputGain(), c.sfx);
        EXPECT_EQ(ui.Source()->OutputGain(), c.ui);
        EXPECT_EQ(music.Source()->OutputGain(), c.music);
        EXPECT_EQ(engine.Source()->OutputGain(), c.engine);
        EXPECT_EQ(master.Source()->OutputGain(), c.master);
    }
    audio().SetSfxMuted(true);
    Frames(3);
    EXPECT_TRUE(sfx.isPlaying()) << "muted sounds go on, unheard";
    EXPECT_NEAR(sfx.time(), 0.3f, 1e-4f);
}

TEST_P(AudioSystemTest, OneShotsByNameFromAnywhere) {
    const int before = device().GetStats().oneShots;
    audio().PlayOneShot("StartBeep");
    audio().PlayOneShot("Click", 0.5f, "UI");
    audio().PlayOneShot("Blip");
    audio().PlayOneShot("NoSuchClip");  // reported in the log, nothing else
    EXPECT_EQ(device().GetStats().oneShots, before + 3);

    // They outlive any object, sound through the group they name, and end
    // with their clip: the 30 ms click first, the 0.18 s beep and 0.25 s blip later.
    audio().SetSfxMuted(true);
    Frames(1);
    EXPECT_EQ(device().GetStats().oneShots, before + 2);
    Frames(2);
    EXPECT_EQ(device().GetStats().oneShots, before);
}

TEST_P(AudioSystemTest, ListenerFollowsTheCamera) {
    eng::GameObject& cam = world.CreateObject("Camera");
    cam.transform().SetPosition({3.0f, 4.0f, -10.0f});
    Frames(1);
    EXPECT_EQ(device().ListenerPosition(), (eng::Vec3{3.0f, 4.0f, -10.0f}));
    cam.transform().SetPosition({5.0f, 4.0f, -10.0f});
    Frames(1);
    EXPECT_EQ(device().ListenerPosition(), (eng::Vec3{5.0f, 4.0f, -10.0f}));

    // A tagged main camera wins once the cached one goes.
    eng::GameObject& main = world.CreateObject("Race cam");
    main.tag = "MainCamera";
    main.transform().SetPosition({0.0f, 1.0f, 2.0f});
    world.Destroy(cam);
    Frames(2);
    EXPECT_EQ(audio().ListenerObject(), &main);
    EXPECT_EQ(device().ListenerPosition(), (eng::Vec3{0.0f, 1.0f, 2.0f}));

    // No camera: the listener stays where it was.
    main.SetActive(false);
    Frames(1);
    EXPECT_EQ(audio().ListenerObject(), nullptr);
    EXPECT_EQ(device().ListenerPosition(), (eng::Vec3{0.0f, 1.0f, 2.0f}));
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioSystemTest, testing::Values(Backend::OpenAL, Backend::Silent),
                         audiotest::BackendName);

// A device nobody opened, a headless run and CRESTLINE_NO_AUDIO all leave a
// silent device on which every operation is harmless and keeps its state.
TEST(AudioSystemSilent, EveryKindOfSilenceIsHarmless) {
    struct Case {
        const char* name;
        bool open, headless, noAudioEnv;
    };
    const Case cases[] = {
        {"headless", true, true, false},
        {"CRESTLINE_NO_AUDIO", true, false, true},
        {"opened on first use with CRESTLINE_NO_AUDIO", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audiotest::KeepQuiet();
        if (c.noAudioEnv) setenv("CRESTLINE_NO_AUDIO", "1", 1);
        {
            eng::World world;
            AudioSystem& audio = world.System<AudioSystem>();
            if (c.open) audio.Open(c.headless);
            EXPECT_EQ(audio.IsOpen(), c.open);

            SoundSource& s = world.CreateObject("Car").AddComponent<SoundSource>();
            EXPECT_TRUE(audio.IsOpen()) << "the first source opens the device";
            EXPECT_TRUE(audio.Device().IsSilent());
            EXPECT_FALSE(audio.Device().UsesOpenAL());
            EXPECT_NE(audio.Device().Description().find("silent"), std::string::npos);

            s.SetClip("EngineIdle");
            s.SetLoop(true);
            s.Play();
            s.PlayOneShot("HitBig");
            audio.PlayOneShot("StartBeep");
            audio.SetSfxMuted(true);
            audio.SetMasterVolume(0.5f);
            for (int i = 0; i < 5; ++i) world.Frame(0.1f);
            EXPECT_TRUE(s.isPlaying());
            EXPECT_GT(s.time(), 0.0f);
            s.gameObject().SetActive(false);
            world.Destroy(s.gameObject());
            world.Frame(0.1f);
            EXPECT_EQ(audio.Device().GetStats().alSources, 0);
        }
        unsetenv("CRESTLINE_NO_AUDIO");
    }
}

// A world that goes away with sources still sounding closes cleanly.
TEST(AudioSystemSilent, WorldTearsDownWithSoundsPlaying) {
    audiotest::KeepQuiet();
    auto world = std::make_unique<eng::World>();
    AudioSystem& audio = world->System<AudioSystem>();
    audio.Open(false);
    SoundSource& s = world->CreateObject("Music").AddComponent<SoundSource>();
    s.SetClip("GarageMusic");
    s.SetLoop(true);
    s.Play();
    audio.PlayOneShot("Click");
    world->Frame(0.1f);
    world.reset();
    SUCCEED();
}

} // namespace

namespace {

class AudioSystemClipsTest : public AudioWorldTest {};

// Nothing is heard on either of these devices (the null driver, the silent
// device), so playing the synthesised clips must not make them; their playback
// still lasts as long as the clip.
TEST_P(AudioSystemClipsTest, PlayingWhereNothingIsHeardMakesNoClip) {
    SoundSource& engine = Source("Engine", "EngineIdle");
    engine.SetLoop(true);
    engine.Play();
    SoundSource& lights = Source("Lights", "StartBeep");
    lights.Play();
    audio().PlayOneShot("HitBig");
    Frames(1, 0.05f);
    EXPECT_TRUE(engine.isPlaying());
    EXPECT_TRUE(lights.isPlaying());
    Frames(3, 0.1f);
    EXPECT_FALSE(lights.isPlaying()) << "a 0.18 s beep ended";
    EXPECT_TRUE(engine.isPlaying());
    for (const auto& [name, clip] : audio().Clips()) {
        if (name == "Tone" || name == "Blip") continue;  // the fixture's own, made by hand
        EXPECT_FALSE(clip->IsMade()) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioSystemClipsTest, testing::Values(Backend::OpenAL, Backend::Silent),
                         audiotest::BackendName);

} // namespace
