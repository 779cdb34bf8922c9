#include <gtest/gtest.h>

#include "platform/audio/AudioGroup.h"
#include "platform/audio/AudioSource.h"
#include "tests/audio/AudioTestSupport.h"

using audiotest::AudioBackendTest;
using audiotest::Backend;
using audiotest::Tone;
using eng::AudioSource;
using eng::AudioSourceState;

namespace {

class AudioSourceTest : public AudioBackendTest {};

TEST_P(AudioSourceTest, PlayPauseUnPauseStopFollowTheStateMachine) {
    AudioSource s(device);
    s.SetClip(Tone(2.0f));
    EXPECT_EQ(s.State(), AudioSourceState::Stopped);
    EXPECT_FALSE(s.IsPlaying());

    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    device.Update(0.5f);
    EXPECT_NEAR(s.Time(), 0.5f, 1e-4f);

    s.Pause();
    EXPECT_TRUE(s.IsPaused());
    EXPECT_FALSE(s.IsPlaying());
    device.Update(0.5f);
    EXPECT_NEAR(s.Time(), 0.5f, 1e-4f) << "paused time stands still";

    s.UnPause();
    EXPECT_TRUE(s.IsPlaying());
    device.Update(0.25f);
    EXPECT_NEAR(s.Time(), 0.75f, 1e-4f);

    s.Stop();
    EXPECT_EQ(s.State(), AudioSourceState::Stopped);
    EXPECT_EQ(s.Time(), 0.0f);
    s.UnPause();
    EXPECT_FALSE(s.IsPlaying()) << "UnPause only resumes a paused source";
}

TEST_P(AudioSourceTest, EndOfClipStopsOrWrapsByLoop) {
    struct Case {
        bool loop;
        float pitch;
        float elapsed;
        bool playing;
        float time;
    };
    const Case cases[] = {
        {false, 1.0f, 0.9f, true, 0.9f},   // not yet at the end
        {false, 1.0f, 1.1f, false, 0.0f},  // past the end: stopped and rewound
        {true, 1.0f, 1.1f, true, 0.1f},    // a loop goes round
        {true, 1.0f, 3.25f, true, 0.25f},  // several times
        {false, 2.0f, 0.6f, false, 0.0f},  // pitch 2 plays twice as fast
        {true, 0.5f, 2.5f, true, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " pitch " << c.pitch << " after " << c.elapsed);
        AudioSource s(device);
        s.SetClip(Tone(1.0f));
        s.SetLoop(c.loop);
        s.SetPitch(c.pitch);
        s.Play();
        // In frame-sized steps, as the game drives it.
        for (float t = 0.0f; t + 1e-6f < c.elapsed; t += 0.05f) device.Update(std::min(0.05f, c.elapsed - t));
        EXPECT_EQ(s.IsPlaying(), c.playing);
        EXPECT_NEAR(s.Time(), c.time, 2e-3f);
    }
}

TEST_P(AudioSourceTest, StartOffsetIsWhereTheNextPlayBegins) {
    AudioSource s(device);
    s.SetClip(Tone(1.0f));
    s.SetTime(0.75f);
    EXPECT_NEAR(s.Time(), 0.75f, 1e-6f);
    s.Play();
    device.Update(0.2f);
    EXPECT_NEAR(s.Time(), 0.95f, 1e-4f);
    device.Update(0.1f);
    EXPECT_FALSE(s.IsPlaying());

    // Playing again while playing starts over; Play on a paused source carries on.
    s.Play();
    device.Update(0.4f);
    s.Play();
    EXPECT_EQ(s.Time(), 0.0f);
    device.Update(0.3f);
    s.Pause();
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 0.3f, 1e-4f);
}

TEST_P(AudioSourceTest, SetTimeIsClampedIntoTheClip) {
    AudioSource s(device);
    s.SetTime(0.5f);
    EXPECT_EQ(s.Time(), 0.0f) << "no clip, no position";
    s.SetClip(Tone(1.0f));
    const struct {
        float in;
        bool loop;
        float out;
    } cases[] = {{-1.0f, false, 0.0f}, {NAN, false, 0.0f}, {0.4f, false, 0.4f}, {5.0f, false, 1.0f}, {2.25f, true, 0.25f}};
    for (const auto& c : cases) {
        s.SetLoop(c.loop);
        s.SetTime(c.in);
        EXPECT_NEAR(s.Time(), c.out, 1e-5f) << c.in;
    }
    // At the very end a play is over at the next frame.
    s.SetLoop(false);
    s.SetTime(1.0f);
    s.Play();
    device.Update(0.016f);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_P(AudioSourceTest, NewClipStopsAndRewindsButTheSameClipDoesNot) {
    AudioSource s(device);
    auto a = Tone(1.0f);
    s.SetClip(a);
    s.Play();
    device.Update(0.3f);
    s.SetClip(a);
    EXPECT_TRUE(s.IsPlaying());
    s.SetClip(Tone(1.0f));
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0.0f);
}

TEST_P(AudioSourceTest, PlayWithoutClipDoesNothing) {
    AudioSource s(device);
    s.Play();
    s.PlayOneShot(nullptr);
    device.Update(1.0f);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.ActiveOneShots(), 0);
}

TEST_P(AudioSourceTest, DisabledSourceIsFrozenAndIgnoresPlay) {
    AudioSource s(device);
    s.SetClip(Tone(1.0f));
    s.SetLoop(true);
    s.Play();
    s.PlayOneShot(Tone(0.5f));
    device.Update(0.2f);

    s.SetEnabled(false);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.State(), AudioSourceState::Playing) << "the state is kept for when it comes back";
    device.Update(5.0f);
    EXPECT_NEAR(s.Time(), 0.2f, 1e-4f);
    EXPECT_EQ(s.ActiveOneShots(), 1) << "its one-shot waits too";

    s.SetEnabled(true);
    EXPECT_TRUE(s.IsPlaying());
    device.Update(0.1f);
    EXPECT_NEAR(s.Time(), 0.3f, 1e-4f);

    AudioSource off(device);
    off.SetClip(Tone(1.0f));
    off.SetEnabled(false);
    off.Play();
    off.PlayOneShot(Tone(0.5f));
    off.SetEnabled(true);
    EXPECT_FALSE(off.IsPlaying());
    EXPECT_EQ(off.ActiveOneShots(), 0);
}

TEST_P(AudioSourceTest, OneShotsOverlapAndEndByThemselves) {
    AudioSource s(device);
    auto hit = Tone(0.3f);
    s.PlayOneShot(hit);
    device.Update(0.1f);
    s.PlayOneShot(hit, 0.5f);
    s.PlayOneShot(Tone(0.5f), 2.0f);
    EXPECT_EQ(s.ActiveOneShots(), 3);
    EXPECT_FALSE(s.IsPlaying()) << "one-shots are not the main clip";

    device.Update(0.25f);  // the first is over
    EXPECT_EQ(s.ActiveOneShots(), 2);
    device.Update(0.1f);   // the second too
    EXPECT_EQ(s.ActiveOneShots(), 1);
    device.Update(0.2f);
    EXPECT_EQ(s.ActiveOneShots(), 0);
}

TEST_P(AudioSourceTest, OneShotsRunBesideTheMainClipAndPauseAndStopWithIt) {
    AudioSource s(device);
    s.SetClip(Tone(2.0f));
    s.Play();
    s.PlayOneShot(Tone(0.5f));
    s.Pause();
    device.Update(1.0f);
    EXPECT_EQ(s.ActiveOneShots(), 1) << "paused with the source";
    s.UnPause();
    device.Update(0.6f);
    EXPECT_EQ(s.ActiveOneShots(), 0);
    EXPECT_TRUE(s.IsPlaying());

    s.PlayOneShot(Tone(0.5f));
    s.Stop();
    EXPECT_EQ(s.ActiveOneShots(), 0);
    EXPECT_FALSE(s.IsPlaying());

    // Pausing a stopped source holds its one-shots; Play lets them go on.
    s.PlayOneShot(Tone(0.5f));
    s.Pause();
    device.Update(1.0f);
    EXPECT_EQ(s.ActiveOneShots(), 1);
    s.Play();
    device.Update(0.6f);
    EXPECT_EQ(s.ActiveOneShots(), 0);
}

TEST_P(AudioSourceTest, ASourceSpammingOneShotsReplacesItsOwnOldest) {
    AudioSource ticks(device);
    ticks.SetMaxOneShots(3);
    auto tick = Tone(1.0f);
    for (int i = 0; i < 10; ++i) ticks.PlayOneShot(tick);
    EXPECT_EQ(ticks.ActiveOneShots(), 3);
    EXPECT_EQ(device.GetStats().oneShots, 3) << "the rest of the pool is left for others";
}

TEST_P(AudioSourceTest, VolumePitchAndMuteAreClampedAndReachTheOutputGain) {
    AudioSource s(device);
    s.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(s.OutputGain(), 0.5f);
    s.SetVolume(3.0f);
    EXPECT_EQ(s.Volume(), 1.0f);
    s.SetVolume(-1.0f);
    EXPECT_EQ(s.Volume(), 0.0f);
    s.SetVolume(NAN);
    EXPECT_EQ(s.Volume(), 0.0f) << "a NaN is ignored";
    s.SetVolume(0.8f);
    s.SetMute(true);
    EXPECT_EQ(s.OutputGain(), 0.0f);
    EXPECT_FLOAT_EQ(s.Volume(), 0.8f);
    s.SetMute(false);
    EXPECT_FLOAT_EQ(s.OutputGain(), 0.8f);

    s.SetPitch(0.0f);
    EXPECT_EQ(s.Pitch(), AudioSource::kMinPitch);
    s.SetPitch(100.0f);
    EXPECT_EQ(s.Pitch(), AudioSource::kMaxPitch);
}

TEST_P(AudioSourceTest, MutedSourceKeepsPlaying) {
    AudioSource s(device);
    s.SetClip(Tone(1.0f));
    s.SetMute(true);
    s.Play();
    device.Update(0.5f);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 0.5f, 1e-4f);
}

TEST_P(AudioSourceTest, SpatialSettingsAreKeptAndHarmless) {
    AudioSource s(device);
    s.SetClip(Tone(1.0f));
    s.SetSpatial(true);
    s.SetPosition({3.0f, 1.0f, 0.0f});
    s.SetDistanceRange(2.0f, 1.0f);  // a far end nearer than the near one is lifted to it
    s.Play();
    s.SetPosition({NAN, 0.0f, 0.0f});
    device.SetListenerPosition({1.0f, 0.0f, 0.0f});
    device.Update(0.1f);
    EXPECT_TRUE(s.Spatial());
    EXPECT_EQ(s.Position().x, 3.0f);
    EXPECT_EQ(device.ListenerPosition().x, 1.0f);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_P(AudioSourceTest, BadFrameTimesAdvanceNothing) {
    AudioSource s(device);
    s.SetClip(Tone(1.0f));
    s.Play();
    device.Update(-1.0f);
    device.Update(NAN);
    device.Update(INFINITY);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest, testing::Values(Backend::OpenAL, Backend::Silent),
                         audiotest::BackendName);

} // namespace
