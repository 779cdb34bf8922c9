/*
 * Runs the ghost recorders, playback and ghost car selection in small hand-built worlds, with a
 * real save store and a temporary folder for the replay files. A world is thrown away between runs
 * while the store and the folder stay, so what one run saves is what the next world loads. The
 * switch, the stored keys and the files must therefore be in place before a world runs its first
 * frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "core/Keys.h"
#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/Paths.h"
#include "platform/World.h"
#include "progression/MissionsManager.h"
#include "replay/ReplaySystem.h"
#include "replay/nrbf/ReplayFile.h"

namespace {
struct GhostWorld {
    core::SaveStore store;
    // The process id keeps test processes running at the same time apart. Tests within one process
    // share the path, so the constructor empties it first.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("crest-ghost-" + std::to_string(::getpid()));
    std::unique_ptr<eng::World> world;
    // These point into the current world and are not owned. Each Build destroys the old world and
    // sets them again, so copies kept across a Build dangle.
    eng::GameObject* car = nullptr;
    eng::GameObject* ghost = nullptr;
    game::ReplaySystem* body = nullptr;
    game::WheelReplay* front = nullptr;
    game::WheelReplay* back = nullptr;

    GhostWorld() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::Paths::SetPersistentData(dir);
        core::SaveStore::SetCurrent(&store);
    }
    ~GhostWorld() {
        // The world goes first, so its objects are destroyed while the store is still current and
        // the folder still exists.
        world.reset();
        core::SaveStore::SetCurrent(nullptr);
        std::filesystem::remove_all(dir);
    }
    // A race scene in miniature: carrier, player car with a wheel, recorders, a ghost.
    void Build(int level) {
        world = std::make_unique<eng::World>();
        world->CreateObject("MissionsGO").AddComponent<game::MissionsManager>().CurrentLevel = level;
        car = &world->CreateObject("Car");
        car->tag = "Player";
        car->transform().SetEulerAngles({0, 90, 0});
        auto& wheel = world->CreateObject("Wheel", &car->transform());
        wheel.tag = "FW";
        world->CreateObject("BackWheel", &car->transform()).tag = "BW";
        ghost = &world->CreateObject("GhostSet");
        ghost->tag = "Ghosts";
        auto& fwGhost = world->CreateObject("FWGhost", &ghost->transform());
        (void)fwGhost;
        auto& rec = world->CreateObject("Recorders");
        body = &rec.AddComponent<game::ReplaySystem>();
        body->GhostTemplate = {};
        front = &rec.AddComponent<game::WheelReplay>();
        front->WheelSide = "F";
        back = &rec.AddComponent<game::WheelReplay>();
        back->WheelSide = "B";
        world->Frame(1.0f / 60); // Start
    }
    // Runs at least one fixed step per position. A frame of 1/60 s is shorter than a 0.02 s step,
    // so some frames bring no step and the inner loop repeats until the count moves.
    void Drive(int steps) {
        for (int i = 0; i < steps; ++i) {
            car->transform().SetPosition({float(i) * 0.5f, 1.0f + float(i % 7), 0});
            world->time().timeScale = 1.0f;
            long long before = world->time().fixedStepCount;
            while (world->time().fixedStepCount == before) world->Frame(1.0f / 60);
        }
    }
};
} // namespace

TEST(GhostReplay, RecordsSavesAndPlaysBackOnlyWhenSwitchedOn) {
    GhostWorld g;
    g.Build(4);
    g.body->StartRecording();
    g.front->StartRecording();
    g.Drive(30);
    EXPECT_FALSE(g.body->Recording) << "ghost recording is off by default";
    EXPECT_TRUE(g.body->Rframes.empty());

    // Set before the second Build, so the new components start with recording switched on.
    g.store.SetInt("GhostRecording", 1);
    g.Build(4);
    g.body->StartRecording();
    g.front->StartRecording();
    g.back->StartRecording();
    g.Drive(120);
    // The finish stores the record, then the three files of its run.
    core::keys::SetRecordTime(4, float(g.body->Rframes.size()) * 0.02f, g.store);
    // With 120 samples the record just stored is 2.4 s. The files must agree with it and with each
    // other, or the ghost is not played.
    g.body->SaveReplay();
    g.front->SaveReplay();
    g.back->SaveReplay();
    auto bodyFile = game::nrbf::LoadFrames(g.dir / "4save.dat");
    auto wheelFile = game::nrbf::LoadFrames(g.dir / "4Fsave.dat");
    ASSERT_TRUE(bodyFile.ok);
    ASSERT_TRUE(wheelFile.ok);
    EXPECT_EQ(bodyFile.frames.size(), g.body->Rframes.size());
    EXPECT_GE(bodyFile.frames.size(), 120u);
    EXPECT_EQ(wheelFile.frames.size(), g.front->Rframes.size());

    // The next run plays the stored run on the ghost, then holds its last pose.
    g.Build(4);
    EXPECT_EQ(g.body->lenght, int(bodyFile.frames.size()));
    g.body->StartRecording();
    EXPECT_TRUE(g.body->Playing);
    // The 20 extra steps run past the end of the replay. For 120 samples the car ends at x = 139 *
    // 0.5 = 69.5, while the recorded drive stopped at 59.5, so a ghost that followed the car would
    // fail here.
    g.Drive(int(bodyFile.frames.size()) + 20);
    const auto& last = bodyFile.frames.back();
    EXPECT_FLOAT_EQ(g.ghost->transform().position().x, last.x);
    EXPECT_FLOAT_EQ(g.ghost->transform().position().y, last.y);
}

TEST(GhostReplay, OneSampleIsNotPlayedAndADamagedFileReadsAsNoReplay) {
    GhostWorld g;
    g.store.SetInt("GhostRecording", 1);
    std::vector<game::Frame> one = {game::Frame(1, 2, 3)};
    // The 4 is the list capacity written to the file, not a sample count.
    ASSERT_TRUE(game::nrbf::SaveFramesAtomic(g.dir / "2save.dat", one, 4, nullptr));
    ASSERT_TRUE(game::nrbf::SaveFramesAtomic(g.dir / "2Fsave.dat", one, 4, nullptr));
    g.Build(2);
    g.body->StartRecording();
    g.front->StartRecording();
    EXPECT_FALSE(g.body->Playing);
    EXPECT_FALSE(g.front->Playing);

    // The unnamed stream closes at the end of this statement, so the text is on disk before Build
    // loads it.
    std::ofstream(g.dir / "3save.dat") << "not a replay at all";
    g.Build(3);
    EXPECT_EQ(g.body->lenght, 0);
}

TEST(GhostReplay, ActivationShowsTheRecordCar) {
    GhostWorld g;
    g.store.SetInt("GhostRecording", 1);
    // Level 5 has car 2 as its record car, so only index 2 of each list may end up active.
    g.store.SetInt(core::Key("GhostIDRecord", 5), 2);
    g.world = std::make_unique<eng::World>();
    g.world->CreateObject("MissionsGO").AddComponent<game::MissionsManager>().CurrentLevel = 5;
    auto& set = g.world->CreateObject("GhostSet");
    auto& act = set.AddComponent<game::GhostActivation>();
    for (int i = 0; i < 3; ++i) {
        act.Ghosts.push_back(&g.world->CreateObject("Body" + std::to_string(i), &set.transform()));
        act.WheelsF.push_back(&g.world->CreateObject("FWGhost", &set.transform()));
        act.WheelsB.push_back(&g.world->CreateObject("BWGhost", &set.transform()));
    }
    g.world->Frame(1.0f / 60);
    act.GhostActive();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(act.Ghosts[size_t(i)]->activeSelf(), i == 2);
        EXPECT_EQ(act.WheelsF[size_t(i)]->activeSelf(), i == 2);
    }
    // Three objects bear this name, and the lookup has to land on the active one.
    EXPECT_EQ(g.world->Find("FWGhost"), act.WheelsF[2]);
}
