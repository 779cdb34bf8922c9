#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioGroup.h"
#include "platform/audio/AudioSource.h"
#include "tests/audio/AudioTestSupport.h"

using audiotest::AudioBackendTest;
using audiotest::Backend;
using audiotest::Tone;
using eng::AudioDevice;
using eng::AudioDeviceConfig;
using eng::AudioSource;

namespace {

TEST(AudioDeviceOpen, NullDriverUsesOpenALWithoutOutput) {
    audiotest::KeepQuiet();
    AudioDevice device;
    device.Open();
    if (!device.UsesOpenAL()) GTEST_SKIP() << device.Description();
    EXPECT_TRUE(device.IsSilent());
    EXPECT_NE(device.Description().find("OpenAL"), std::string::npos);
}

TEST(AudioDeviceOpen, HeadlessAndTheSwitchGiveTheSilentDevice) {
    audiotest::KeepQuiet();
    {
        AudioDevice device;
        AudioDeviceConfig config;
        config.headless = true;
        device.Open(config);
        EXPECT_FALSE(device.UsesOpenAL());
        EXPECT_TRUE(device.IsSilent());
        EXPECT_NE(device.Description().find("headless"), std::string::npos);
    }
    {
        setenv("CRESTLINE_NO_AUDIO", "1", 1);
        AudioDevice device;
        device.Open();
        unsetenv("CRESTLINE_NO_AUDIO");
        EXPECT_FALSE(device.UsesOpenAL());
        EXPECT_NE(device.Description().find("CRESTLINE_NO_AUDIO"), std::string::npos);
    }
}

TEST(AudioDeviceOpen, MissingDeviceFallsBackToSilent) {
    audiotest::KeepQuiet();
    AudioDevice device;
    AudioDeviceConfig config;
    config.deviceName = "no such sound card";
    device.Open(config);
    EXPECT_FALSE(device.UsesOpenAL());
    AudioSource s(device);
    s.SetClip(Tone(1.0f));
    s.Play();
    device.Update(0.5f);
    EXPECT_TRUE(s.IsPlaying());
}

TEST(AudioDeviceOpen, NeverOpenedDeviceIsSilentAndWorks) {
    AudioDevice device;
    EXPECT_TRUE(device.IsSilent());
    AudioSource s(device);
    s.SetClip(Tone(1.0f));
    s.Play();
    s.PlayOneShot(Tone(0.1f));
    device.Update(0.5f);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.ActiveOneShots(), 0);
}

class AudioDeviceTest : public AudioBackendTest {};

TEST_P(AudioDeviceTest, MoreLoopsThanVoicesPlayOnWithoutOne) {
    Reopen(4);
    auto clip = Tone(1.0f);
    std::vector<std::unique_ptr<AudioSource>> loops;
    for (int i = 0; i < 6; ++i) {
        loops.push_back(std::make_unique<AudioSource>(device));
        loops.back()->SetClip(clip);
        loops.back()->SetLoop(true);
        loops.back()->Play();
    }
    auto st = device.GetStats();
    EXPECT_EQ(st.voicesInUse, 4);
    EXPECT_EQ(st.virtualSources, 2);
    for (auto& s : loops) EXPECT_TRUE(s->IsPlaying());
    EXPECT_FALSE(loops[5]->HasVoice());

    device.Update(0.3f);
    EXPECT_NEAR(loops[5]->Time(), 0.3f, 1e-4f) << "a source without a voice keeps time";
    loops[0]->Stop();
    device.Update(0.1f);
    EXPECT_EQ(device.GetStats().virtualSources, 1) << "a freed voice is taken up";
    if (GetParam() == Backend::OpenAL) {
        EXPECT_LE(device.GetStats().alSources, 4);
    }
}

TEST_P(AudioDeviceTest, FullPoolStealsTheOldestOneShot) {
    Reopen(3);
    AudioSource hits(device);
    hits.SetMaxOneShots(8);
    auto hit = Tone(2.0f);
    hits.PlayOneShot(hit);
    device.Update(0.1f);
    hits.PlayOneShot(hit);
    device.Update(0.1f);
    hits.PlayOneShot(hit);
    EXPECT_EQ(device.GetStats().voicesInUse, 3);

    // A main clip wants a voice: the oldest one-shot makes way.
    AudioSource music(device);
    music.SetClip(Tone(5.0f));
    music.Play();
    EXPECT_TRUE(music.HasVoice());
    EXPECT_EQ(hits.ActiveOneShots(), 2);
    EXPECT_EQ(device.GetStats().stolen, 1u);

    // So does a new one-shot: the second is dropped, the third (0.5 s in) and
    // the new one sound on.
    device.Update(0.5f);
    hits.PlayOneShot(hit);
    EXPECT_EQ(hits.ActiveOneShots(), 2);
    EXPECT_EQ(device.GetStats().stolen, 2u);
    device.Update(1.6f);
    EXPECT_EQ(hits.ActiveOneShots(), 1) << "the third is over, the newest is not";
    EXPECT_TRUE(music.IsPlaying());
}

TEST_P(AudioDeviceTest, PausedSourceGivesUpItsVoiceWhenThePoolIsFull) {
    Reopen(1);
    AudioSource a(device), b(device);
    a.SetClip(Tone(3.0f));
    b.SetClip(Tone(3.0f));
    a.Play();
    device.Update(0.5f);
    a.Pause();
    b.Play();
    EXPECT_TRUE(b.HasVoice());
    EXPECT_FALSE(a.HasVoice());
    b.Stop();
    a.UnPause();
    EXPECT_TRUE(a.HasVoice());
    device.Update(0.25f);
    EXPECT_NEAR(a.Time(), 0.75f, 1e-4f);
}

TEST_P(AudioDeviceTest, ManySourcesComingAndGoingUseNoMoreThanThePool) {
    auto clip = Tone(0.5f);
    for (int i = 0; i < 500; ++i) {
        AudioSource s(device);
        s.SetClip(clip);
        s.Play();
        s.PlayOneShot(clip);
        if (i % 3 == 0) device.Update(0.016f);
    }
    const auto st = device.GetStats();
    EXPECT_EQ(st.sources, 0);
    EXPECT_EQ(st.voicesInUse, 0);
    EXPECT_LE(st.alSources, device.MaxVoices());
    if (GetParam() == Backend::OpenAL) {
        EXPECT_GT(st.alSources, 0);
        EXPECT_EQ(st.alBuffers, 1) << "one buffer per clip, however often it plays";
    }
}

TEST_P(AudioDeviceTest, AClipLivesWhileItSounds) {
    AudioSource s(device);
    std::weak_ptr<const eng::AudioClip> watch;
    {
        auto clip = Tone(0.5f);
        watch = clip;
        s.PlayOneShot(clip);
    }
    EXPECT_FALSE(watch.expired());
    device.Update(0.6f);
    EXPECT_TRUE(watch.expired()) << "released once the one-shot is over";
    EXPECT_EQ(device.GetStats().alBuffers, 0);
}

TEST_P(AudioDeviceTest, GroupsMuteAndScaleTheirSources) {
    eng::AudioGroup& music = device.Group("Music");
    eng::AudioGroup& sfx = device.Group("SFX");
    eng::AudioGroup& engine = device.Group("Engine");
    EXPECT_EQ(&device.Group("Music"), &music) << "found, not made twice";
    EXPECT_EQ(device.FindGroup("UI"), nullptr);
    ASSERT_TRUE(engine.SetParent(&sfx));
    EXPECT_FALSE(sfx.SetParent(&engine)) << "no loops";

    AudioSource song(device), motor(device), free(device);
    song.SetGroup(&music);
    motor.SetGroup(&engine);
    song.SetVolume(0.3f);
    for (AudioSource* s : {&song, &motor, &free}) {
        s->SetClip(Tone(1.0f));
        s->SetLoop(true);
        s->Play();
    }

    sfx.SetMute(true);
    EXPECT_EQ(motor.OutputGain(), 0.0f) << "muted through its parent";
    EXPECT_FLOAT_EQ(song.OutputGain(), 0.3f);
    EXPECT_FLOAT_EQ(free.OutputGain(), 1.0f);
    device.Update(0.5f);
    EXPECT_TRUE(motor.IsPlaying()) << "a muted group goes on playing";

    music.SetVolume(0.5f);
    sfx.SetMute(false);
    engine.SetVolume(0.5f);
    sfx.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(song.OutputGain(), 0.15f);
    EXPECT_FLOAT_EQ(motor.OutputGain(), 0.25f);
    music.SetMute(true);
    EXPECT_EQ(song.OutputGain(), 0.0f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.5f) << "mute keeps the volume";
}

TEST_P(AudioDeviceTest, CloseAndReopenKeepWhatPlays) {
    AudioSource s(device);
    s.SetClip(Tone(2.0f));
    s.SetLoop(true);
    s.Play();
    device.Update(0.5f);
    device.Close();
    EXPECT_FALSE(device.UsesOpenAL());
    device.Update(0.5f);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 1.0f, 1e-4f);
    Reopen(32);
    EXPECT_TRUE(s.IsPlaying());
    device.Update(0.5f);
    EXPECT_NEAR(s.Time(), 1.5f, 1e-4f);
}

TEST_P(AudioDeviceTest, MasterVolumeIsClamped) {
    device.SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(device.MasterVolume(), 0.25f);
    device.SetMasterVolume(7.0f);
    EXPECT_EQ(device.MasterVolume(), 1.0f);
    device.SetMasterVolume(NAN);
    EXPECT_EQ(device.MasterVolume(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioDeviceTest, testing::Values(Backend::OpenAL, Backend::Silent),
                         audiotest::BackendName);

TEST(AudioDeviceOpenAL, SourcesFollowTheGameState) {
    audiotest::KeepQuiet();
    AudioDevice device;
    device.Open();
    if (!device.UsesOpenAL()) GTEST_SKIP() << device.Description();
    AudioSource a(device), b(device);
    for (AudioSource* s : {&a, &b}) {
        s->SetClip(Tone(1.0f));
        s->SetLoop(true);
        s->Play();
    }
    EXPECT_EQ(device.GetStats().alPlaying, 2);
    a.Pause();
    EXPECT_EQ(device.GetStats().alPlaying, 1);
    b.SetEnabled(false);
    EXPECT_EQ(device.GetStats().alPlaying, 0);
    b.SetEnabled(true);
    a.UnPause();
    a.PlayOneShot(Tone(0.5f));
    EXPECT_EQ(device.GetStats().alPlaying, 3);
    a.Stop();
    b.Stop();
    EXPECT_EQ(device.GetStats().alPlaying, 0);
}

TEST(AudioDeviceLifetime, SourcesOutlivingTheDeviceAreInert) {
    audiotest::KeepQuiet();
    auto device = std::make_unique<AudioDevice>();
    device->Open();
    AudioSource s(*device);
    s.SetGroup(&device->Group("SFX"));
    s.SetClip(Tone(1.0f));
    s.Play();
    device.reset();
    s.Stop();
    s.Play();
    s.PlayOneShot(Tone(0.2f));
    s.SetVolume(0.5f);
    EXPECT_EQ(s.Group(), nullptr);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.ActiveOneShots(), 0);
}

} // namespace
