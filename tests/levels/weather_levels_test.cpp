// The sky and weather chosen on the map reach the race scene.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Log.h"
#include "platform/World.h"
#include "platform/render/Renderer.h"
#include "tools/level_check_runner.h"
#include "world/TrackBuilder.h"

TEST(MapWeather, ARainyLevelRainsInTheRaceAndAClearOneDoesNot) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::Log::SetQuiet(true);
    std::string error;
    const auto levels = levelcheck::ShippedLevels(error);
    ASSERT_TRUE(error.empty()) << error;
    struct Case { const char* scene; bool rain; float dark; };
    for (const Case& c : {Case{"Port2", true, 0.8f}, Case{"Forest1", false, 1.0f}}) {
        SCOPED_TRACE(c.scene);
        const levelcheck::MapLevel* level = nullptr;
        for (const auto& l : levels)
            if (l.scene == c.scene) level = &l;
        ASSERT_NE(level, nullptr);
        levelcheck::RunOptions o;
        o.timeLimit = 2.0f;
        bool seen = false, raining = false;
        float dark = 0.0f;
        o.onFrame = [&](eng::World& world, float) {
            if (seen) return;
            seen = true;
            eng::GameObject* rain = world.FindIncludingInactive("Rain");
            raining = rain && rain->activeInHierarchy();
            if (game::TrackBuilder* track = game::TrackBuilder::Find(world))
                if (auto* r = track->gameObject().GetComponentInChildren<eng::Renderer>(true))
                    dark = r->material.GetFloat(eng::Material::DarkValueName);
        };
        levelcheck::RunResult r = levelcheck::RunLevel(*level, o);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_TRUE(seen);
        EXPECT_EQ(raining, c.rain);
        EXPECT_FLOAT_EQ(dark, c.dark);
    }
}
