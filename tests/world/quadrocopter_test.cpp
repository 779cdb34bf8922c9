// The quadrocopter: its drift, its hum through a pause, and its break.
#include <gtest/gtest.h>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/World.h"
#include "platform/audio/SoundSource.h"
#include "world/CopterOnOff.h"
#include "world/quadrocopter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The store is current before any component exists, and the copter's fields are filled in before
// the constructor runs the first frame, so that frame already sees a complete copter. The
// destructor clears the current store while the world is still alive, and no component may need
// the store after that.
struct CopterScene {
    core::SaveStore store;
    eng::World world;
    eng::GameObject* root = nullptr;
    eng::GameObject* body = nullptr;
    eng::GameObject* effect = nullptr;
    game::quadrocopter* copter = nullptr;
    eng::SoundSource* source = nullptr;

    // The stored value counts the other way round: 0 leaves sound effects on and 1 turns them off.
    explicit CopterScene(int sfx) {
        core::SaveStore::SetCurrent(&store);
        store.SetInt(core::keys::kSFX.Of(), sfx);
        root = &world.CreateObject("Copter1");
        eng::GameObject& craft = world.CreateObject("CopterCraft1", &root->transform());
        craft.transform().localPosition = {0.0f, 1.8f, 0.5f};
        source = &craft.AddComponent<eng::SoundSource>();
        copter = &craft.AddComponent<game::quadrocopter>();
        body = &world.CreateObject("CopterBody1", &craft.transform());
        effect = &world.CreateObject("CopterBrakeEffect1", &craft.transform());
        copter->MainObject = root;
        copter->Copter = body;
        copter->CopterBrakeEffect = effect;
        copter->MoveDistance = 3.0f;
        world.Frame(kFrame);
    }
    ~CopterScene() { core::SaveStore::SetCurrent(nullptr); }
};

TEST(Quadrocopter, DriftsAroundItsStartNeverInDepth) {
    CopterScene t(0);
    EXPECT_FALSE(t.effect->activeSelf());
    float farthest = 0.0f;
    // An hour's worth of frames for a second, 3600 in all, makes one minute of game time.
    for (int i = 0; i < 60 * 60; ++i) {
        t.world.Frame(kFrame);
        const eng::Vec3 p = t.copter->transform().localPosition;
        EXPECT_FLOAT_EQ(p.z, 0.5f);
        farthest = std::max(farthest, std::abs(p.x) + std::abs(p.y - 1.8f));
    }
    // It keeps moving: a new target is drawn whenever it comes within a unit.
    EXPECT_GT(farthest, 0.5f);
    // The two offsets are added, not combined as a distance: with MoveDistance at 3, an offset of
    // 3 on both axes gives 3 + 3 = 6.
    EXPECT_LE(farthest, 6.0f);
}

TEST(Quadrocopter, HumStopsInAPauseAndTheBreakRemovesItASecondLater) {
    CopterScene t(0);
    EXPECT_TRUE(t.copter->sfxOn);
    EXPECT_TRUE(t.source->isPlaying());
    // A frame at time scale 0 still runs the components, which is how the copter notices the
    // pause. One frame is enough in each direction.
    t.world.time().timeScale = 0.0f;
    t.world.Frame(kFrame);
    EXPECT_FALSE(t.copter->SoundPlaing);
    t.world.time().timeScale = 1.0f;
    t.world.Frame(kFrame);
    EXPECT_TRUE(t.copter->SoundPlaing);

    t.copter->CopterBroken();
    EXPECT_FALSE(t.body->activeSelf());
    EXPECT_TRUE(t.effect->activeSelf());
    // The two loops bracket the second: 55 frames are about 0.92 s and the root still stands, 65
    // are about 1.08 s and it is gone.
    for (int i = 0; i < 55; ++i) t.world.Frame(kFrame);
    EXPECT_NE(t.world.Find("Copter1"), nullptr);
    for (int i = 0; i < 10; ++i) t.world.Frame(kFrame);
    EXPECT_EQ(t.world.Find("Copter1"), nullptr);
}

TEST(Quadrocopter, SilentWithSoundEffectsOffAlsoWhenItBreaks) {
    CopterScene t(1);
    EXPECT_FALSE(t.copter->sfxOn);
    EXPECT_FALSE(t.source->isPlaying());
    // Pausing and resuming comes before the break because resuming is a moment at which the hum
    // could start despite the setting.
    t.world.time().timeScale = 0.0f;
    t.world.Frame(kFrame);
    t.world.time().timeScale = 1.0f;
    t.world.Frame(kFrame);
    t.copter->CopterBroken();
    EXPECT_FALSE(t.source->isPlaying());
}

TEST(CopterOnOff, HidesTheCopterUntilTheCarIsNear) {
    eng::World world;
    eng::GameObject& volume = world.CreateObject("CopterProximity1");
    auto& onOff = volume.AddComponent<game::CopterOnOff>();
    // No car exists in this world, so the first frame alone has to hide the copter.
    onOff.Copter = &world.CreateObject("CopterCraft1");
    world.Frame(kFrame);
    EXPECT_FALSE(onOff.Copter->activeSelf());
}

} // namespace
