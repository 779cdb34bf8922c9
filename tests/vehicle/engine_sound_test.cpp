// The engine and impact sound of the player car.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/SaveKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSource.h"
#include "tests/vehicle/VehicleFixture.h"
#include "vehicle/CarAudioILH.h"
#include "vehicle/CarHitSound.h"

namespace vehicle_test {
namespace {

constexpr float kDt = 0.01f;
float gVertical = 0.0f; // the keyboard's vertical axis for the car

// One stretch of a pedal: 0 none, 1 gas, 2 brake.
struct Hold {
    int work;
    float seconds;
};

// What the engine shows after the holds; unset members are not checked.
struct Expect {
    std::optional<float> throttle, idle, low, lowPitch, high, highPitch;
    std::optional<bool> back;
};

struct EnvelopeCase {
    const char* name;
    std::vector<Hold> holds;
    Expect expect;
};

// The timings the engine is built to: a full pull takes 1.5 s, the idle fades
// within a quarter second, the high loop comes in at half volume per second,
// the reverse rev is twice as fast as the pull.
const EnvelopeCase kEnvelope[] = {
    {"idle at rest", {{0, 1.0f}}, {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, std::nullopt, false}},
    {"gas a quarter second: idle silent", {{1, 0.25f}}, {0.25f / 1.5f, 0.0f, 1.0f - 0.25f / 1.5f, std::nullopt, 0.125f}},
    {"gas 1.5 s: full throttle, low dipped by lowRes and up to its top pitch",
     {{1, 1.5f}},
     {1.0f, 0.0f, 0.25f, 2.0f, 0.75f, 1.4f, false}},
    {"gas held long: high loop at full volume", {{1, 3.0f}}, {1.0f, 0.0f, 0.25f, 2.0f, 1.0f, 1.4f}},
    {"tap 0.3 s: throttle 0.2 and idle already silent", {{1, 0.3f}}, {0.2f, 0.0f}},
    {"tap 0.3 s then release 0.1 s: idle comes back at once", {{1, 0.3f}, {0, 0.1f}}, {0.2f - 0.1f / 1.5f, 0.2f}},
    {"release from full for 1 s: throttle still above 0.3, idle silent", {{1, 1.5f}, {0, 1.0f}}, {1.0f - 1.0f / 1.5f, 0.0f}},
    {"release from full for 1.5 s: back to rest, idle rising", {{1, 1.5f}, {0, 1.5f}}, {0.0f, 0.9f, std::nullopt, 1.0f}},
    {"brake from full for 1.5 s: wound down like a release", {{1, 1.5f}, {2, 1.5f}}, {0.0f, 0.9f, std::nullopt, 1.0f, std::nullopt, std::nullopt, false}},
    {"brake from full for 2 s: reverse rev at full",
     {{1, 1.5f}, {2, 1.5f + 3 * kDt + 0.5f}}, // two frames of rounding and the switch
     {1.0f, 0.0f, std::nullopt, 2.0f, std::nullopt, 1.4f, true}},
    {"brake from rest 0.25 s: reverse rev at half", {{2, kDt}, {2, 0.25f}}, {0.5f, 0.5f, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true}},
    {"gas after a full reverse: winds the reverse down first",
     {{2, kDt}, {2, 0.5f}, {1, 0.75f}},
     {0.5f, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true}},
    {"gas after a full reverse, long enough: pulling forward again",
     {{2, kDt}, {2, 0.5f}, {1, 1.5f + kDt + 0.3f}},
     {0.2f, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false}},
};

class EngineSoundTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        world.System<eng::AudioSystem>().Open(true);
    }
    game::CarAudioILH& Engine() {
        auto& e = world.CreateObject("Car").AddComponent<game::CarAudioILH>();
        world.Frame(0.0f); // Start
        return e;
    }
    static void Run(game::CarAudioILH& e, const std::vector<Hold>& holds) {
        for (const Hold& h : holds) {
            e.EngineWork = float(h.work);
            for (int i = 0, n = int(std::lround(h.seconds / kDt)); i < n; ++i) e.Advance(kDt);
        }
    }
};

TEST_F(EngineSoundTest, EnvelopeFollowsThePedalTimings) {
    for (const EnvelopeCase& c : kEnvelope) {
        SCOPED_TRACE(c.name);
        game::CarAudioILH& e = Engine();
        Run(e, c.holds);
        constexpr float tol = 0.02f; // a frame or two of rounding
        const Expect& x = c.expect;
        if (x.throttle) {
            EXPECT_NEAR(e.GassValue, *x.throttle, tol);
        }
        if (x.idle) {
            EXPECT_NEAR(e.idle.volume, *x.idle, tol);
        }
        if (x.low) {
            EXPECT_NEAR(e.low.volume, *x.low, tol);
        }
        if (x.lowPitch) {
            EXPECT_NEAR(e.low.pitch, *x.lowPitch, tol);
        }
        if (x.high) {
            EXPECT_NEAR(e.high.volume, *x.high, tol);
        }
        if (x.highPitch) {
            EXPECT_NEAR(e.high.pitch, *x.highPitch, tol);
        }
        if (x.back) {
            EXPECT_EQ(e.Back, *x.back);
        }
        // What the sources play is the mix, clamped as a source clamps.
        ASSERT_NE(e.s_LowClip, nullptr);
        EXPECT_FLOAT_EQ(e.s_IdleClip->volume, e.idle.volume);
        EXPECT_FLOAT_EQ(e.s_LowClip->volume, e.low.volume);
        EXPECT_FLOAT_EQ(e.s_HighClip->volume, e.high.volume);
        EXPECT_FLOAT_EQ(e.s_LowClip->pitch, e.low.pitch);
        EXPECT_FLOAT_EQ(e.s_HighClip->pitch, e.high.pitch);
        world.Destroy(e.gameObject());
        world.Frame(0.0f);
    }
}

TEST_F(EngineSoundTest, RangesAndCommonPitchComeFromTheCarModel) {
    game::CarAudioILH& e = Engine();
    e.pitchMultiplier = 1.25f;
    e.lowPitchMax = 1.6f;
    e.lowRes = 0.5f;
    Run(e, {{1, 3.0f}});
    EXPECT_NEAR(e.low.pitch, 1.6f * 1.25f, 1e-4f);
    EXPECT_NEAR(e.high.pitch, 1.4f * 1.25f, 1e-4f);
    EXPECT_NEAR(e.low.volume, 0.5f, 1e-4f);
}

TEST_F(EngineSoundTest, LoopsStartPlayingOnTheEngineGroupAtIdle) {
    game::CarAudioILH& e = Engine();
    ASSERT_TRUE(e.SFX);
    std::vector<eng::SoundSource*> sources;
    e.gameObject().GetComponentsInChildren(sources);
    ASSERT_EQ(sources.size(), 3u);
    const std::string clips[] = {"CarEngineIdle", "CarEngineLow", "CarEngineHigh"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sources[std::size_t(i)]->clip, clips[i]);
        EXPECT_TRUE(sources[std::size_t(i)]->loop);
        EXPECT_TRUE(sources[std::size_t(i)]->isPlaying());
        EXPECT_EQ(sources[std::size_t(i)]->group, "Engine");
    }
    EXPECT_FLOAT_EQ(e.s_IdleClip->volume, 1.0f);
    EXPECT_FLOAT_EQ(e.s_LowClip->volume, 0.0f);
    EXPECT_FLOAT_EQ(e.s_HighClip->volume, 0.0f);
}

TEST_F(EngineSoundTest, SoundEffectsOffMakeNoEngineAtAll) {
    core::Prefs().SetInt(core::keys::kSFX.Of(), 1);
    game::CarAudioILH& e = Engine();
    EXPECT_FALSE(e.SFX);
    std::vector<eng::SoundSource*> sources;
    e.gameObject().GetComponentsInChildren(sources);
    EXPECT_TRUE(sources.empty());
    e.EngineWork = 1.0f;
    for (int i = 0; i < 30; ++i) world.Frame(kDt);
    EXPECT_EQ(e.GassValue, 0.0f) << "the frame work is skipped";
}

TEST_F(EngineSoundTest, TheCarTellsTheEngineWhichPedalItObeys) {
    FlatGround();
    game::m2DCarControll& car = Spawn(1);
    auto* engine = car.gameObject().GetComponentInChildren<game::CarAudioILH>();
    ASSERT_NE(engine, nullptr) << "every car model has an engine sound";
    ASSERT_NE(car.gameObject().GetComponentInChildren<game::CarHitSound>(), nullptr);
    car.TouchControl = false;
    struct Case {
        float axis;
        float work;
    };
    for (const Case c : {Case{1.0f, 1.0f}, {-1.0f, 2.0f}, {0.0f, 0.0f}}) {
        gVertical = c.axis;
        game::DrivingAxes::SetReader([](std::string_view name) { return name == "Vertical" ? gVertical : 0.0f; });
        Frames(2);
        EXPECT_EQ(engine->EngineWork, c.work) << "axis " << c.axis;
    }
}

TEST(CarHitSound, HitsByRelativeSpeed) {
    using H = game::CarHitSound::Hits;
    struct Case {
        float v;
        bool road;
        H hits;
    };
    const Case cases[] = {
        {12.0f, true, {}},                    // a hard landing on the road is driving
        {13.0f, true, {}},                    // thresholds are exclusive
        {14.0f, true, {false, false, true}},  // a crash onto the road
        {2.0f, false, {}},
        {3.0f, false, {true, false, false}},
        {6.0f, false, {true, true, false}},   // a rock at 6 m/s: small and normal together
        {11.0f, false, {true, true, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(game::CarHitSound::For(c.v, c.road), c.hits) << c.v << (c.road ? " road" : "");
}

} // namespace
} // namespace vehicle_test
