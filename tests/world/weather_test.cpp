// The weather: the stored choice applied to a scene's sky, materials and
// effects, the garage's clear day, and the rain's wind and sound.
#include <gtest/gtest.h>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/World.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "world/RainControl.h"
#include "world/WatherControl.h"
#include "world/wathertest.h"

namespace {

// Ground and clouds hang under one Scenery object, and only that object is listed in Materials, so
// the control has to reach the renderers of its children. Rain and snow start hidden, so a test
// that finds one active knows it was switched on.
struct WeatherScene {
    core::SaveStore store;
    eng::World world;
    game::WatherControl* control = nullptr;
    eng::GameObject* rain = nullptr;
    eng::GameObject* snow = nullptr;
    eng::MeshRenderer* ground = nullptr;
    eng::MeshRenderer* clouds = nullptr;

    WeatherScene() {
        core::SaveStore::SetCurrent(&store);
        eng::GameObject& carrier = world.CreateObject("MissionsGO");
        control = &carrier.AddComponent<game::WatherControl>();
        eng::GameObject& scenery = world.CreateObject("Scenery");
        ground = &world.CreateObject("Ground", &scenery.transform()).AddComponent<eng::MeshRenderer>();
        eng::GameObject& cloudObject = world.CreateObject("BackdropClouds", &scenery.transform());
        clouds = &cloudObject.AddComponent<eng::MeshRenderer>();
        control->Materials = {&scenery};
        rain = &world.CreateObject("Rain");
        snow = &world.CreateObject("Snow");
        rain->SetActive(false);
        snow->SetActive(false);
    }
    ~WeatherScene() { core::SaveStore::SetCurrent(nullptr); }
    // Writes to the store only. The scene keeps its look until ChangeWather reads the choice, or
    // until a component does so in a frame.
    void Choose(int sky, int weather) {
        core::keys::SetRaceSky(sky, store);
        core::keys::SetRaceWeather(weather, store);
    }
    float Dark(eng::MeshRenderer* r) const { return r->material.GetFloat(eng::Material::DarkValueName); }
};

TEST(Weather, TheStoredChoiceSetsSkyDarknessAndEffect) {
    struct Case { int sky, weather; bool rain, snow; float env, clouds; };
    // Sky and weather act separately: the sky sets the darkness, the weather picks the effect. Sky
    // 1 with weather 2 therefore snows under a dark sky, with the ground at 0.8 and the clouds at
    // 0.65, while sky 0 with weather 2 snows at full brightness.
    for (const Case& c : {Case{1, 1, true, false, 0.8f, 0.65f}, Case{0, 2, false, true, 1.0f, 1.0f},
                          Case{0, 0, false, false, 1.0f, 1.0f}, Case{1, 2, false, true, 0.8f, 0.65f}}) {
        WeatherScene t;
        SCOPED_TRACE(c.sky * 10 + c.weather);
        t.Choose(c.sky, c.weather);
        // No frame is run before this call, so the change must take effect within it.
        t.control->ChangeWather();
        EXPECT_EQ(t.rain->activeSelf(), c.rain);
        EXPECT_EQ(t.snow->activeSelf(), c.snow);
        EXPECT_FLOAT_EQ(t.Dark(t.ground), c.env);
        EXPECT_FLOAT_EQ(t.Dark(t.clouds), c.clouds);
    }
}

TEST(Weather, AStoredSkyOverridesOneSetDirectlyAndAnUnknownOneDoesNot) {
    WeatherScene t;
    // Set to the opposite of the stored sky, so the check cannot pass on a value that was there
    // already.
    t.control->CurrentSky = core::SkyBoxSet::Rain;
    t.Choose(0, 0);
    t.control->ChangeWather();
    EXPECT_EQ(t.control->CurrentSky, core::SkyBoxSet::Sunn);
    t.control->CurrentSky = core::SkyBoxSet::Rain;
    // 7 matches no sky, so the value set by hand has to survive.
    t.Choose(7, 0);
    t.control->ChangeWather();
    EXPECT_EQ(t.control->CurrentSky, core::SkyBoxSet::Rain);
}

TEST(Weather, TheGarageIsAlwaysAClearDay) {
    WeatherScene t;
    t.Choose(1, 1);
    // The stored choice and the visible rain both contradict a clear day, so each check below
    // fails unless the component really acts. It has to rewrite the store as well as the scene.
    t.rain->SetActive(true);
    t.world.CreateObject("Weather").AddComponent<game::wathertest>().Inmenu = true;
    t.world.Frame(1.0f / 60.0f);
    EXPECT_EQ(core::keys::RaceSky(t.store), 0);
    EXPECT_EQ(core::keys::RaceWeather(t.store), 0);
    EXPECT_FALSE(t.rain->activeSelf());
    EXPECT_FLOAT_EQ(t.Dark(t.ground), 1.0f);
}

TEST(RainControl, WindGrowsWithSpeedAgainstTheWayOfTravel) {
    // NextRange works on the component's own fields, so no world or car is needed.
    game::RainControl r;
    r.minM = 2.0f;
    r.MaxM = 20.0f;
    struct Case { float kmh; bool back; float min, max; };
    // With limits 2 and 20, standing still gives a range from 0 to 2, and at 100 km/h the stronger
    // end has reached the limit of 20 with the weaker at half of it. Driving forward makes the
    // values negative. While moving, min holds the stronger end, so in reverse it is the larger
    // number, as in 7 and 4.
    for (const Case& c : {Case{0, false, -2, 0}, Case{10, false, -7, -4}, Case{100, false, -20, -10},
                          Case{0, true, 0, 2}, Case{10, true, 7, 4}, Case{100, true, 20, 10}}) {
        SCOPED_TRACE(c.kmh);
        r.NextRange(c.kmh, c.back);
        EXPECT_FLOAT_EQ(r.min, c.min);
        EXPECT_FLOAT_EQ(r.max, c.max);
    }
}

TEST(RainControl, FollowsTheCarAndStaysSilentWithSoundEffectsOff) {
    for (int sfx : {0, 1}) {
        WeatherScene t;
        t.store.SetInt(core::keys::kSFX.Of(), sfx);
        eng::GameObject& car = t.world.CreateObject("Car");
        // The tag is set before the first frame, in which the rain looks for its car and moves to
        // it: 100 + 6 = 106 across and 5 + 8 = 13 up.
        car.tag = "Player";
        car.transform().SetPosition({100.0f, 5.0f, 0.0f});
        t.rain->SetActive(true);
        t.rain->AddComponent<eng::ParticleSystem>();
        auto& control = t.rain->AddComponent<game::RainControl>();
        control.xOffset = 6.0f;
        control.yOffset = 8.0f;
        t.world.Frame(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(t.rain->transform().position().x, 106.0f);
        EXPECT_FLOAT_EQ(t.rain->transform().position().y, 13.0f);
        // The test adds no sound source itself; it must have come with the components.
        auto* source = t.rain->GetComponent<eng::SoundSource>();
        ASSERT_NE(source, nullptr);
        control.PauseParticlesSFX();
        // Playing again after a pause is the step that could start the sound, so with the setting
        // at 1 it must leave the source silent.
        control.PlayParticlesSFX();
        EXPECT_EQ(source->isPlaying(), sfx == 0) << "SFX " << sfx;
    }
}

} // namespace
