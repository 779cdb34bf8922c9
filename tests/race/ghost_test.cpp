/*
 * Drives a race over the start line and to the finish with body and wheel recorders in the scene,
 * then looks for the replay files on disk. A save needs two things together: a new record and
 * recording switched on in the store. The fixture points the persistent data path at a temporary
 * folder of its own and puts the old path back afterwards, while the tests empty and delete the
 * folder.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include <unistd.h>

#include "RaceFixture.h"
#include "platform/Paths.h"
#include "race/StartLine.h"
#include "replay/ReplaySystem.h"

using racetest::RaceFixture;

namespace {
struct GhostFixture : RaceFixture {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("crest_race_ghosts_" + std::to_string(::getpid()));
    // Read while the members are initialised, before the constructor body redirects the path, so
    // it holds the path to return to.
    std::filesystem::path previous = eng::Paths::PersistentData();
    game::ReplaySystem* body = nullptr;
    game::StartLine* line = nullptr;

    explicit GhostFixture(core::SaveStore* shared) : RaceFixture(shared) {
        std::filesystem::create_directories(folder);
        eng::Paths::SetPersistentData(folder);
    }
    ~GhostFixture() { eng::Paths::SetPersistentData(previous); }

    void Build() {
        Carrier(12, 13, 10);
        BuildRace();
        Object("FrontWheel", car).tag = "FW";
        Object("BackWheel", car).tag = "BW";
        eng::GameObject& recorders = Object("Recorders");
        // The recorders' object stays inactive until the template and both wheel sides are set, so
        // activation finds those fields filled in.
        recorders.SetActive(false);
        body = &recorders.AddComponent<game::ReplaySystem>();
        body->GhostTemplate = {};
        recorders.AddComponent<game::WheelReplay>().WheelSide = "F";
        recorders.AddComponent<game::WheelReplay>().WheelSide = "B";
        recorders.SetActive(true);
        line = &Object("StartLine").AddComponent<game::StartLine>();
        Frames(1);
    }
    // From the start line to the finish in `t` seconds of recorded steps.
    void Race(float t) {
        // Only half a second is simulated, enough to gather frames; `t` is the time handed to the
        // finish.
        line->PlayerEntered(*car);
        body->StartRecording();
        Run(0.5f);
        Finish(t);
    }
    // True only when all three files of level 12 exist: 12save.dat, 12Fsave.dat and 12Bsave.dat.
    bool Files() const {
        for (const char* side : {"", "F", "B"})
            if (!std::filesystem::exists(folder / ("12" + std::string(side) + "save.dat"))) return false;
        return true;
    }
};
} // namespace

TEST(GhostSave, ARecordRunWritesTheBodyAndWheelFiles) {
    core::SaveStore store;
    store.SetInt("GhostRecording", 1);
    store.SetInt("CurrentCar", 3);
    {
        // The store outlives both fixtures, so the second run meets the first one's record. The
        // inner scopes make the first fixture restore the data path before the second one reads
        // it.
        GhostFixture f(&store);
        std::filesystem::remove_all(f.folder);
        std::filesystem::create_directories(f.folder);
        f.Build();
        f.Race(70.0f);
        EXPECT_TRUE(f.finish->NewRecord);
        EXPECT_TRUE(f.Files());
        EXPECT_EQ(store.GetInt("GhostIDRecord12"), 3);
        EXPECT_GT(game::LoadReplay(game::ReplayPath(12, "F")).size(), 10u);
    }
    {
        // A slower run keeps the record and its files.
        GhostFixture f(&store);
        // With the old files gone and another car chosen, any write by the slower run would show
        // as new files or as a ghost car of 4.
        for (const char* side : {"", "F", "B"}) std::filesystem::remove(f.folder / ("12" + std::string(side) + "save.dat"));
        store.SetInt("CurrentCar", 4);
        f.Build();
        f.Race(75.0f);
        EXPECT_FALSE(f.finish->NewRecord);
        EXPECT_FALSE(f.Files());
        EXPECT_EQ(store.GetInt("GhostIDRecord12"), 3);
        std::filesystem::remove_all(f.folder);
    }
}

TEST(GhostSave, NothingIsWrittenWhileGhostRecordingIsOff) {
    core::SaveStore store;
    GhostFixture f(&store);
    std::filesystem::remove_all(f.folder);
    std::filesystem::create_directories(f.folder);
    f.Build();
    f.Race(70.0f);
    EXPECT_TRUE(f.finish->NewRecord);
    EXPECT_FALSE(f.Files());
    EXPECT_FALSE(store.HasKey("GhostIDRecord12"));
    std::filesystem::remove_all(f.folder);
}

// The player's option records and plays as the developer setting does; a
// profile that never turns either on, or a race whose recorders sit out (a
// cup race), writes nothing.
TEST(GhostSave, ThePlayersOptionRecordsAndACupRaceDoesNot) {
    const struct {
        const char* name;
        const char* key;  // set to 1, or none
        bool sitOut;
        bool files;
    } cases[] = {
        {"option on", "GhostShow", false, true},
        {"developer setting", "GhostRecording", false, true},
        {"neither", nullptr, false, false},
        {"option on, cup race", "GhostShow", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::SaveStore store;
        if (c.key) store.SetInt(c.key, 1);
        GhostFixture f(&store);
        std::filesystem::remove_all(f.folder);
        std::filesystem::create_directories(f.folder);
        f.Build();
        if (c.sitOut) {
            // Recorders are told after the build, when they exist, and before the race, which
            // starts the recording.
            for (auto* r : f.world.FindObjectsOfType<game::ReplaySystem>()) r->SitOut();
            for (auto* w : f.world.FindObjectsOfType<game::WheelReplay>()) w->SitOut();
        }
        f.Race(70.0f);
        EXPECT_TRUE(f.finish->NewRecord);
        EXPECT_EQ(f.Files(), c.files);
        // The frames in memory must agree with the disk: a race that writes no files has also kept
        // no frames.
        EXPECT_EQ(f.body->Rframes.empty(), !c.files);
        std::filesystem::remove_all(f.folder);
    }
}
