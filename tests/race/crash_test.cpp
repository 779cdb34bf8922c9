/*
 * Checks when contact or a deadly zone wrecks the car, and what a wreck sets off in the rest of
 * the race. Contacts are reported to the detector by hand and add up in its timer, and the next
 * physics step judges the sum. A wreck then reaches the finish, the camera, the panel, the game
 * over window and the daily missions, once per race and not after the finish.
 */
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "platform/render/MeshRenderer.h"
#include "race/DeadTrigger.h"

using racetest::RaceFixture;

namespace {
// `steps` physics steps of contact with each of `touching`, then the step that judges.
void Contact(RaceFixture& f, std::initializer_list<eng::GameObject*> touching, int steps) {
    // Contacts pile up without time passing, so the single step below sees their full sum.
    for (int i = 0; i < steps; ++i)
        for (eng::GameObject* o : touching) f.detector->ContactStay(*o);
    f.Steps(1);
}
} // namespace

TEST(Crash, ContactTimeWrecksTheCar) {
    struct Case {
        const char* name;
        bool road, rock;
        int steps;
        bool wrecked;
    } cases[] = {
        {"roof on the road for one step", true, false, 1, false},
        {"roof on the road for two steps", true, false, 2, true},
        {"roof on a rock for two steps", false, true, 2, false},
        {"roof on a rock for three steps", false, true, 3, true},
        {"road and rock at once for one step", true, true, 1, true},  // 0.04 + 0.02
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaceFixture f;
        f.BuildRace();
        for (int i = 0; i < c.steps; ++i) {
            if (c.road) f.detector->ContactStay(*f.road);
            if (c.rock) f.detector->ContactStay(*f.rock);
        }
        f.Steps(1);
        EXPECT_EQ(f.detector->Dead, c.wrecked);
        EXPECT_EQ(f.finish->PlayerNotFinished, c.wrecked);
        EXPECT_EQ(f.Shown("GameOver"), c.wrecked);
        EXPECT_FALSE(f.Shown("TimeOver"));
        EXPECT_EQ(f.Shown("InputEasy"), !c.wrecked);
        EXPECT_EQ(f.camera->WreckMove, c.wrecked) << "the car is framed clear of the panel";
        EXPECT_EQ(f.Count(2), c.wrecked ? 1 : 0);  // DestroyCar
    }
}

TEST(Crash, AGrazeThatEndsResetsTheContactTime) {
    RaceFixture f;
    f.BuildRace();
    Contact(f, {f.road}, 1);
    // Without this reset the two grazes would add up to 0.08 and wreck the car.
    f.detector->ContactExit();
    EXPECT_EQ(f.detector->timer, 0.0f);
    Contact(f, {f.road}, 1);
    f.Frames(5);
    EXPECT_FALSE(f.detector->Dead);
    EXPECT_FALSE(f.Shown("GameOver"));
}

TEST(Crash, AWreckIsReportedOnce) {
    RaceFixture f;
    f.BuildRace();
    Contact(f, {f.road}, 5);
    f.Frames(10);
    // A direct second call, as from a deadly zone, must not count the same car again.
    f.detector->DeadFunction();
    EXPECT_EQ(f.Count(2), 1);
}

TEST(Crash, NothingHappensAfterTheFinish) {
    RaceFixture f;
    f.BuildRace();
    f.Finish(65.0f);
    // The detector needs a step to notice that the race is over.
    f.Steps(1);
    EXPECT_TRUE(f.detector->RaceOver);
    Contact(f, {f.road}, 10);
    f.detector->DeadFunction();  // a deadly zone behind the finish
    EXPECT_FALSE(f.detector->Dead);
    EXPECT_FALSE(f.finish->PlayerNotFinished);
    EXPECT_FALSE(f.Shown("GameOver"));
    EXPECT_EQ(f.Count(2), 0);
}

TEST(Crash, DeadlyZoneWrecksOnlyItsTag) {
    RaceFixture f;
    f.BuildRace();
    eng::GameObject& chasm = f.Object("Chasm");
    auto& marker = chasm.AddComponent<eng::MeshRenderer>();
    auto& zone = chasm.AddComponent<game::DeadTrigger>();
    // The rock goes in first, because a wreck cannot be undone and would hide a wrong reaction to
    // it.
    zone.ColliderTag = "Player";
    f.Frames(1);
    EXPECT_FALSE(marker.enabled());  // the zone is invisible in the race
    zone.Entered(*f.rock);
    EXPECT_FALSE(f.detector->Dead);
    EXPECT_FALSE(f.camera->Dead);
    zone.Entered(*f.car);
    EXPECT_TRUE(f.camera->Dead);  // the camera lets the car fall out of view
    EXPECT_TRUE(f.detector->Dead);
    EXPECT_TRUE(f.controller->RaceIsOver());
    EXPECT_TRUE(f.Shown("GameOver"));
    EXPECT_EQ(f.Count(2), 1);
}
