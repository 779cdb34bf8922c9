// Which spray a spinning wheel throws up, by the ground under it and the weather.
#include <gtest/gtest.h>

#include "core/SaveStore.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/WheelParticles.h"

namespace {

struct Wheel {
    eng::World world;
    game::WheelParticles* wp = nullptr;
    eng::ParticleSystem *dust = nullptr, *gravi = nullptr, *snow = nullptr;

    explicit Wheel(bool rainy) {
        auto& w = world.CreateObject("FW");
        auto add = [&](const char* name) {
            auto& o = world.CreateObject(name);
            o.transform().SetParent(&w.transform());
            return &o.AddComponent<eng::ParticleSystem>();
        };
        dust = add("Dust");
        gravi = add("Gravi");
        snow = add("Snow");
        wp = &w.AddComponent<game::WheelParticles>();
        world.Frame(0.0f);
        wp->Rainy = rainy;
        wp->delayTime = 0.5f;
    }
    std::string Shown() const {
        std::string s;
        if (dust->emitting) s += "dust ";
        if (gravi->emitting) s += "gravel ";
        if (snow->emitting) s += "snow ";
        return s;
    }
};

} // namespace

TEST(WheelParticles, SprayBySurfaceSpinAndWeather) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    struct Case {
        float friction, rpm;
        bool rainy;
        const char* shown;
    } cases[] = {
        {0.3f, 80.0f, false, "dust "},          {0.3f, -80.0f, false, "dust "},
        {0.3f, 70.0f, false, ""},               {0.5f, 80.0f, false, "dust gravel "},
        {0.5f, 80.0f, true, "gravel "},         {0.2f, 80.0f, false, "snow "},
        {0.4f, 80.0f, false, ""},               {0.35f, 80.0f, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.friction << " at " << c.rpm << (c.rainy ? " in rain" : ""));
        Wheel w(c.rainy);
        EXPECT_EQ(w.Shown(), "") << "all off when the car is made";
        w.wp->Step(true, c.rpm, c.friction, 1.0f / 60);
        EXPECT_EQ(w.Shown(), c.shown);
    }
    // Systems stay on until an off rule: dry ground, then snow, shows both;
    // a surface of unknown friction changes nothing; a hard one stops all.
    Wheel w(false);
    w.wp->Step(true, 100.0f, 0.3f, 0.016f);
    w.wp->Step(true, 100.0f, 0.2f, 0.016f);
    EXPECT_EQ(w.Shown(), "dust snow ");
    w.wp->Step(true, 100.0f, 0.35f, 0.016f);
    EXPECT_EQ(w.Shown(), "dust snow ");
    w.wp->Step(true, 100.0f, 0.4f, 0.016f);
    EXPECT_EQ(w.Shown(), "");
    core::SaveStore::SetCurrent(nullptr);
}

TEST(WheelParticles, AJumpKeepsTheSprayForDelayTime) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    Wheel w(false);
    w.wp->Step(true, 100.0f, 0.3f, 0.1f);
    w.wp->Step(false, 100.0f, 0.0f, 0.25f);
    EXPECT_EQ(w.Shown(), "dust ") << "0.25 s in the air of 0.5";
    w.wp->Step(false, 100.0f, 0.0f, 0.25f);
    EXPECT_EQ(w.Shown(), "");
    core::SaveStore::SetCurrent(nullptr);
}
