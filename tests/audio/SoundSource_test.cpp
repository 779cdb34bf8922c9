#include <gtest/gtest.h>

#include <string>

#include "platform/Reflect.h"
#include "platform/Registry.h"
#include "platform/audio/AudioGroup.h"
#include "platform/audio/AudioSource.h"
#include "tests/audio/AudioWorldSupport.h"

using audiotest::AudioWorldTest;
using audiotest::Backend;
using eng::SoundSource;

namespace {

class SoundSourceTest : public AudioWorldTest {};

TEST_P(SoundSourceTest, PlaysOnRealTimeWhateverTheTimeScale) {
    SoundSource& s = Source("Car");
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    Frames(3);
    EXPECT_NEAR(s.time(), 0.3f, 1e-4f);

    // A paused game (time scale 0) does not pause its sounds, nor does a slow
    // one stretch them.
    world.time().timeScale = 0.0f;
    Frames(2);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
    world.time().timeScale = 0.5f;
    Frames(2);
    EXPECT_NEAR(s.time(), 0.7f, 1e-4f);
    EXPECT_EQ(s.Source()->Pitch(), 1.0f);

    Frames(4);  // past the end of the 1 s clip
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
}

TEST_P(SoundSourceTest, ControlsFollowTheSourceStateMachine) {
    SoundSource& s = Source("Car");
    s.SetTime(0.4f);  // stopped: where Play starts
    s.Play();
    Frames(1);
    EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
    s.Pause();
    EXPECT_TRUE(s.isPaused());
    EXPECT_FALSE(s.isPlaying());
    Frames(2);
    EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
    s.UnPause();
    Frames(1);
    EXPECT_NEAR(s.time(), 0.6f, 1e-4f);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);

    s.SetLoop(true);
    s.Play();
    Frames(12);
    EXPECT_TRUE(s.isPlaying()) << "a loop goes round";
    EXPECT_NEAR(s.time(), 0.2f, 1e-3f);
}

TEST_P(SoundSourceTest, SettersClampAndReachTheEngineSource) {
    SoundSource& s = Source("Car");
    s.SetVolume(1.5f);
    s.SetPitch(0.0f);
    s.SetVolume(std::nanf(""));  // ignored
    EXPECT_EQ(s.volume, 1.0f);
    EXPECT_EQ(s.pitch, eng::AudioSource::kMinPitch);
    EXPECT_EQ(s.Source()->Volume(), 1.0f);
    EXPECT_EQ(s.Source()->Pitch(), eng::AudioSource::kMinPitch);
    s.SetVolume(0.25f);
    s.SetPitch(2.0f);
    s.SetLoop(true);
    s.SetGroup("Music");
    EXPECT_EQ(s.Source()->Volume(), 0.25f);
    EXPECT_EQ(s.Source()->Pitch(), 2.0f);
    EXPECT_TRUE(s.Source()->Loop());
    EXPECT_EQ(s.Source()->Group(), &audio().Music());

    s.Play();
    Frames(1);
    EXPECT_NEAR(s.time(), 0.2f, 1e-4f) << "pitch 2 plays twice as fast";
}

TEST_P(SoundSourceTest, FieldsWrittenDirectlyArePickedUp) {
    SoundSource& s = Source("Car");
    // As a registry link or game code writing the public fields would.
    s.volume = 0.5f;
    s.loop = true;
    s.group = "UI";
    Frames(1);
    EXPECT_EQ(s.Source()->Volume(), 0.5f);
    EXPECT_TRUE(s.Source()->Loop());
    EXPECT_EQ(s.Source()->Group(), &audio().Ui());

    // Before Play, without waiting for the frame.
    s.clip = "Blip";
    s.Play();
    ASSERT_NE(s.currentClip(), nullptr);
    EXPECT_EQ(s.currentClip()->Name(), "Blip");
    EXPECT_TRUE(s.isPlaying());

    // An unknown name leaves the source without a clip: Play does nothing.
    s.clip = "NoSuchClip";
    s.Play();
    EXPECT_EQ(s.currentClip(), nullptr);
    EXPECT_FALSE(s.isPlaying());
}

TEST_P(SoundSourceTest, SceneDataSetsFieldsAndPlayOnAwakeStartsAtTheOffset) {
    data.Scene("S", R"({"objects": [
        {"name": "Waterfall", "components": [{"type": "SoundSource", "fields": {
            "clip": "Tone", "loop": true, "volume": 0.25, "pitch": 1.5, "playOnAwake": true,
            "time": 0.5, "group": "Music", "spatial": true}}]},
        {"name": "Quiet", "components": [{"type": "SoundSource", "fields": {"clip": "Tone"}}]},
        {"name": "Later", "active": false, "components": [{"type": "SoundSource", "fields": {
            "clip": "Tone", "playOnAwake": true}}]}
    ]})");
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("S", &error)) << error;

    auto* w = world.Find("Waterfall")->GetComponent<SoundSource>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isPlaying());
    EXPECT_NEAR(w->time(), 0.5f, 1e-4f);
    EXPECT_TRUE(w->Source()->Loop());
    EXPECT_EQ(w->Source()->Volume(), 0.25f);
    EXPECT_EQ(w->Source()->Pitch(), 1.5f);
    EXPECT_TRUE(w->Source()->Spatial());
    EXPECT_EQ(w->Source()->Group(), &audio().Music());

    auto* q = world.Find("Quiet")->GetComponent<SoundSource>();
    EXPECT_FALSE(q->isPlaying()) << "playOnAwake is off unless the data says so";
    EXPECT_EQ(q->Source()->Group(), &audio().Sfx()) << "SFX is the default group";
    EXPECT_FALSE(q->Source()->Spatial()) << "2D unless the data says so";

    // An inactive object wakes, and plays on awake, when it is first shown.
    eng::GameObject* later = world.FindIncludingInactive("Later");
    auto* l = later->GetComponent<SoundSource>();
    EXPECT_EQ(l->Source(), nullptr);
    EXPECT_FALSE(l->isPlaying());
    later->SetActive(true);
    EXPECT_TRUE(l->isPlaying());
    Frames(11);
    EXPECT_FALSE(l->isPlaying());
    later->SetActive(false);
    later->SetActive(true);
    EXPECT_FALSE(l->isPlaying()) << "play on awake acts once, not at every showing";
}

// Code may set up a source whose object is still hidden; it takes effect when
// the object is first shown. A clip handed over as an object need not be in
// the library.
TEST_P(SoundSourceTest, SetUpBeforeWakingCarriesOver) {
    eng::GameObject& obj = world.CreateObject("Copter");
    obj.SetActive(false);
    SoundSource& s = obj.AddComponent<SoundSource>();
    auto own = audiotest::Tone(2.0f, "OwnHum");
    s.SetClip(own);
    s.SetLoop(true);
    s.SetVolume(0.5f);
    s.SetTime(0.75f);
    s.Play();  // hidden: ignored
    EXPECT_EQ(s.time(), 0.75f);
    EXPECT_FALSE(s.isPlaying());

    obj.SetActive(true);
    ASSERT_NE(s.Source(), nullptr);
    EXPECT_EQ(s.currentClip(), own);
    EXPECT_EQ(s.Source()->Volume(), 0.5f);
    EXPECT_TRUE(s.Source()->Loop());
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    Frames(1);
    EXPECT_NEAR(s.time(), 0.85f, 1e-4f);
    EXPECT_EQ(s.currentClip(), own) << "the frame's field check keeps the clip";
}

TEST_P(SoundSourceTest, BadSceneFieldsAreReportedByTheLoader) {
    data.Scene("Bad", R"({"objects": [{"name": "A", "components": [{"type": "SoundSource",
        "fields": {"volume": "loud"}}]}]})");
    std::string error;
    EXPECT_FALSE(world.LoadSceneNow("Bad", &error));
    EXPECT_NE(error.find("volume"), std::string::npos) << error;
}

// Disabling the component or hiding the object pauses; showing it again
// resumes only what was playing.
TEST_P(SoundSourceTest, PausesWithItsObject) {
    enum class Before { Playing, Paused, Stopped };
    enum class Switch { Object, Component, Parent };
    struct Case {
        Switch how;
        Before before;
        bool playingAfter;
    };
    const Case cases[] = {
        {Switch::Object, Before::Playing, true},    {Switch::Component, Before::Playing, true},
        {Switch::Parent, Before::Playing, true},    {Switch::Object, Before::Paused, false},
        {Switch::Component, Before::Stopped, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        eng::GameObject& parent = world.CreateObject("Parent" + std::to_string(n));
        eng::GameObject& obj = world.CreateObject("Obj" + std::to_string(n++), &parent.transform());
        SoundSource& s = obj.AddComponent<SoundSource>();
        s.SetClip("Tone");
        s.Play();
        s.PlayOneShot("Blip");
        Frames(1);
        if (c.before == Before::Paused) s.Pause();
        if (c.before == Before::Stopped) s.Stop();
        const float t = s.time();
        const int shots = s.activeOneShots();

        auto set = [&](bool on) {
            if (c.how == Switch::Object) obj.SetActive(on);
            if (c.how == Switch::Component) s.SetEnabled(on);
            if (c.how == Switch::Parent) parent.SetActive(on);
        };
        set(false);
        EXPECT_FALSE(s.isPlaying());
        Frames(5);  // longer than the one-shot
        EXPECT_EQ(s.time(), t) << "nothing advances while hidden";
        EXPECT_EQ(s.activeOneShots(), shots) << "one-shots wait too";
        s.Play();
        EXPECT_FALSE(s.isPlaying()) << "a hidden source cannot be started";

        set(true);
        EXPECT_EQ(s.isPlaying(), c.playingAfter);
        EXPECT_EQ(s.time(), t);
        if (c.playingAfter) {
            Frames(1);
            EXPECT_NEAR(s.time(), t + 0.1f, 1e-4f);
        }
    }
}

TEST_P(SoundSourceTest, DestroyingStopsEverythingItSounds) {
    SoundSource& a = Source("A");
    a.SetLoop(true);
    a.Play();
    a.PlayOneShot("Blip");
    SoundSource& b = Source("B");
    b.Play();
    ASSERT_EQ(device().GetStats().voicesInUse, 3);
    const int sources = device().GetStats().sources;

    world.Destroy(a.gameObject());
    Frames(1);
    auto st = device().GetStats();
    EXPECT_EQ(st.sources, sources - 1);
    EXPECT_EQ(st.voicesInUse, 1);
    if (GetParam() == Backend::OpenAL) {
        EXPECT_EQ(st.alPlaying, 1);
    }

    world.Destroy(b);  // the component alone
    Frames(1);
    EXPECT_EQ(device().GetStats().voicesInUse, 0);
    EXPECT_EQ(device().GetStats().sources, sources - 2);
}

TEST_P(SoundSourceTest, OneShotsOverlapAndEnd) {
    SoundSource& s = Source("Car");
    s.SetVolume(0.5f);
    s.PlayOneShot("Blip");
    s.PlayOneShot("Blip", 0.5f);
    s.PlayOneShot(audio().Clip("Tone"));
    EXPECT_EQ(s.activeOneShots(), 3);
    EXPECT_FALSE(s.isPlaying()) << "one-shots are not the main clip";
    Frames(3);
    EXPECT_EQ(s.activeOneShots(), 1) << "the 0.25 s blips are over, the tone is not";
    Frames(8);
    EXPECT_EQ(s.activeOneShots(), 0);

    s.PlayOneShot("NoSuchClip");  // reported in the log, nothing else
    s.PlayOneShot(eng::AudioClipPtr{});
    EXPECT_EQ(s.activeOneShots(), 0);
}

TEST_P(SoundSourceTest, SpatialSourcesFollowTheirObject) {
    SoundSource& flat = Source("Flat");
    SoundSource& placed = Source("Placed");
    placed.SetSpatial(true);
    flat.gameObject().transform().SetPosition({10.0f, 0.0f, 0.0f});
    placed.gameObject().transform().SetPosition({4.0f, 2.0f, 0.0f});
    placed.Play();
    EXPECT_EQ(placed.Source()->Position(), (eng::Vec3{4.0f, 2.0f, 0.0f}));
    placed.gameObject().transform().SetPosition({5.0f, 2.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(placed.Source()->Position(), (eng::Vec3{5.0f, 2.0f, 0.0f}));
    EXPECT_EQ(flat.Source()->Position(), (eng::Vec3{})) << "2D sources stay put";
}

TEST_P(SoundSourceTest, OperationsAreBoundByName) {
    SoundSource& s = Source("Car");
    const eng::ComponentType* type = eng::Registry::Instance().Find("SoundSource");
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(s.type(), type);
    std::string error;
    for (const char* op : {"Play", "Pause", "UnPause", "Stop"}) ASSERT_NE(type->FindOperation(op), nullptr) << op;
    ASSERT_TRUE(type->FindOperation("Play")->call(s, {}, error)) << error;
    EXPECT_TRUE(s.isPlaying());
    ASSERT_TRUE(type->FindOperation("Pause")->call(s, {}, error)) << error;
    EXPECT_TRUE(s.isPaused());
    ASSERT_TRUE(type->FindOperation("UnPause")->call(s, {}, error)) << error;
    EXPECT_TRUE(s.isPlaying());
    ASSERT_TRUE(type->FindOperation("Stop")->call(s, {}, error)) << error;
    EXPECT_FALSE(s.isPlaying());
    ASSERT_TRUE(type->FindOperation("PlayOneShot")->call(s, eng::Value(std::string("Blip")), error)) << error;
    EXPECT_EQ(s.activeOneShots(), 1);
}

INSTANTIATE_TEST_SUITE_P(Devices, SoundSourceTest, testing::Values(Backend::OpenAL, Backend::Silent),
                         audiotest::BackendName);

} // namespace
