// Trackside props: the crowd's gestures and its weather dress, the confetti at
// a finish, and gates that break once into debris.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "world/BreakebleTrigger.h"
#include "world/ConfettiShoot.h"
#include "world/CrowdDeactivation.h"
#include "world/DestroyByTimer.h"
#include "world/HumanCrowd.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(HumanCrowd, EveryDrawHasAGesture) {
    struct Case { int draw; const char* gesture; };
    // The first band holds eleven draws, 0 to 10, and the later ones start at 11, 21, 31 and so
    // on. Both ends of the first two bands and of the last are tried, since a shifted limit shows
    // only there. The gesture names are compared letter by letter, so their spelling counts.
    for (const Case& c : {Case{0, "Chears"}, Case{10, "Chears"}, Case{11, "Claping"}, Case{20, "Claping"},
                          Case{21, "Yell"}, Case{31, "ClapHigh"}, Case{41, "HandForward"}, Case{51, "Wave"},
                          Case{61, "HappyHand"}, Case{69, "HappyHand"}}) {
        EXPECT_STREQ(game::HumanCrowd::GestureFor(c.draw), c.gesture) << c.draw;
    }
}

TEST(HumanCrowd, GesturesComeAtLeastFiveSecondsApartAfterAFirstWithinFour) {
    eng::World world;
    eng::GameObject& o = world.CreateObject("Fan");
    o.AddComponent<eng::Animator>();
    auto& fan = o.AddComponent<game::HumanCrowd>();
    world.Frame(kFrame);
    EXPECT_LE(fan.timer, 4.0f);
    // The first wait is kept apart from the later gaps because it has its own limit. The -1 means
    // no gesture has been seen yet, and the huge starting value of shortest gives way to the first
    // real gap.
    float since = 0.0f, first = -1.0f, shortest = 1e9f;
    bool waiting = true;
    for (int i = 0; i < 60 * 120; ++i) {
        world.Frame(kFrame);
        since += kFrame;
        // A gesture shows as startTimer falling: it was true after the previous frame and is false
        // after this one. Checking for false alone would count the same gesture again on every
        // frame until the timer restarts.
        if (waiting && !fan.startTimer) {  // a gesture began this frame
            if (first < 0.0f) first = since;
            else shortest = std::min(shortest, since);
            since = 0.0f;
        }
        waiting = fan.startTimer;
    }
    EXPECT_GE(first, 0.0f);
    // Two frames of slack, about 0.03 s, because a start is noticed only at the end of a frame and
    // the summed frame times round.
    EXPECT_LE(first, 4.0f + 2 * kFrame);
    EXPECT_GE(shortest, 5.0f - 2 * kFrame);
}

TEST(CrowdDeactivation, DressesForTheWeatherAndGoesHomeOnceTheCarPasses) {
    struct Case { int weather; const char* ground; int crowdOff; bool sunny, rainy, snowy, shown; };
    // The last case is a sunny day with the crowd switched off by a stored 1. Sunny still reports
    // true there, because activeSelf tells an object's own flag and not its parent's; only the
    // people object is hidden.
    for (const Case& c : {Case{0, "Dirt", 0, true, false, false, true}, Case{1, "Gravi", 0, false, true, false, true},
                          Case{2, "Snow", 0, false, false, true, true}, Case{0, "Dirt", 1, true, false, false, false}}) {
        // Every case gets a new store and a new world, so no choice carries over. The store is
        // declared first and therefore outlives the world that reads it.
        core::SaveStore store;
        core::SaveStore::SetCurrent(&store);
        core::keys::SetRaceWeather(c.weather, store);
        core::keys::SetRaceGround(c.ground, store);
        store.SetInt(core::keys::kCrowd.Of(), c.crowdOff);
        eng::World world;
        eng::GameObject& volume = world.CreateObject("Crowd");
        eng::GameObject& people = world.CreateObject("People", &volume.transform());
        auto& d = volume.AddComponent<game::CrowdDeactivation>();
        d.Crowd = &people;
        d.Sunny = &world.CreateObject("Sunny", &people.transform());
        d.Rainy = &world.CreateObject("Rainy", &people.transform());
        d.Snowy = &world.CreateObject("Snowy", &people.transform());
        world.Frame(kFrame);
        SCOPED_TRACE(c.weather * 10 + c.crowdOff);
        EXPECT_EQ(d.Sunny->activeSelf(), c.sunny);
        EXPECT_EQ(d.Rainy->activeSelf(), c.rainy);
        EXPECT_EQ(d.Snowy->activeSelf(), c.snowy);
        EXPECT_EQ(people.activeSelf(), c.shown);
        // Called directly, so the test needs neither a car nor a physics contact. In the last case
        // the people are hidden already and must stay so.
        d.HitColliderEntered();
        EXPECT_FALSE(people.activeSelf());
        core::SaveStore::SetCurrent(nullptr);
    }
}

TEST(ConfettiShoot, FiresTheThreeBurstsOncePerRun) {
    eng::World world;
    eng::GameObject& o = world.CreateObject("Confetti");
    auto& shoot = o.AddComponent<game::ConfettiShoot>();
    eng::GameObject* bursts[3];
    for (int i = 0; i < 3; ++i) {
        bursts[i] = &world.CreateObject("Burst", &o.transform());
        // The bursts start hidden, so one that is found active can only have been switched on by
        // the shoot.
        bursts[i]->SetActive(false);
    }
    shoot.Confetti1 = bursts[0];
    shoot.Confetti2 = bursts[1];
    shoot.Confetti3 = bursts[2];
    shoot.Shoot();
    world.Frame(kFrame);
    EXPECT_TRUE(bursts[0]->activeSelf());
    // One frame after the call only the first burst may be out; the others follow with a delay.
    EXPECT_FALSE(bursts[1]->activeSelf());
    for (int i = 0; i < 66; ++i) world.Frame(kFrame);  // 1.1 s
    EXPECT_TRUE(bursts[1]->activeSelf());
    EXPECT_TRUE(bursts[2]->activeSelf());
    for (int i = 0; i < 60 * 8; ++i) world.Frame(kFrame);
    for (eng::GameObject* b : bursts) EXPECT_FALSE(b->activeSelf());
    // By now all three bursts are hidden again, so a second firing would show up as an active
    // first burst.
    shoot.Shoot();  // the car comes by again
    world.Frame(kFrame);
    EXPECT_FALSE(bursts[0]->activeSelf());
}

TEST(BreakebleTrigger, BreaksOnceThrowingItsPiecesAndFiringItsEvent) {
    eng::World world;
    eng::GameObject& gate = world.CreateObject("Gate");
    auto& breakable = gate.AddComponent<game::BreakebleTrigger>();
    eng::GameObject& bar = world.CreateObject("Bar", &gate.transform());
    auto& body = bar.AddComponent<eng::Rigidbody>();
    body.isKinematic = true;
    // Body and shape both start disabled, so the physics world must hold no Box2D body until the
    // gate breaks.
    body.SetEnabled(false);
    // The piece waits without a shape, as the long levels' gates do.
    auto& shape = bar.AddComponent<eng::BoxCollider>();
    shape.isTrigger = true;
    shape.SetEnabled(false);
    auto& timer = gate.AddComponent<game::DestroyByTimer>();
    int fired = 0;
    breakable.DoThis.AddListener([&] { ++fired; });
    // The removal hangs on the event, not on Break itself: without this listener the timer would
    // never be set and the gate would stay.
    breakable.DoThis.AddListener([&] { timer.SetTimer(1.0f); });
    b2World& box2d = world.System<eng::PhysicsWorld>().box2d();
    world.Frame(kFrame);
    EXPECT_EQ(box2d.GetBodyCount(), 0);
    breakable.Break({20.0f, 0.0f, 0.0f});
    // The second call must change nothing. A repeated event would raise fired to 2.
    breakable.Break({20.0f, 0.0f, 0.0f});
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(body.isKinematic);
    EXPECT_EQ(bar.layer, game::BreakebleTrigger::kDebrisLayer);
    // The flag and the layer are checked right after Break, but the Box2D body and the shape only
    // after a frame has passed.
    world.Frame(kFrame);
    EXPECT_EQ(box2d.GetBodyCount(), 1);
    EXPECT_EQ(shape.attachedRigidbody(), &body);
    EXPECT_FALSE(shape.isTrigger);
    // With the frame above this makes 71 frames, about 1.18 s, just past the timer's one second.
    for (int i = 0; i < 70; ++i) world.Frame(kFrame);
    EXPECT_EQ(world.Find("Gate"), nullptr);
}

} // namespace
