// Where the game keeps its profile when no --profile is given: the per-user
// data folder of the game, ".../Crestline/", and an older build's profile in
// ".../Crestline/Crestline/" comes along.
#include <gtest/gtest.h>

#include "../support/GameRun.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

using GameRun = gamerun::Output;

// Runs the game headless with the per-user data folder moved to `dataHome`.
GameRun Crestline(const fs::path& dataHome, const std::string& profileArg, const std::string& script) {
    gamerun::Options o = gamerun::Extra(profileArg);
    o.seed.reset();
    o.env = "XDG_DATA_HOME='" + dataHome.string() + "'";
    return gamerun::CrestlineScript({}, script, o);
}

fs::path Scratch(const std::string& name) {
    const fs::path dir = gamerun::Scratch(name);
    fs::create_directories(dir);
    return dir;
}

TEST(ProfileFolder, WithoutProfileTheGameUsesItsOwnDataFolder) {
    const fs::path home = Scratch("datahome");
    const GameRun run = Crestline(home, "", "prefs set Coins int 7; prefs flush");
    ASSERT_EQ(run.status, 0) << run.text;
    EXPECT_TRUE(fs::exists(home / "Crestline" / "prefs.db")) << run.text;
    EXPECT_TRUE(fs::exists(home / "Crestline" / "crestline.log"));
    EXPECT_FALSE(fs::exists(home / "Crestline" / "Crestline"));
    fs::remove_all(home);
}

TEST(ProfileFolder, AProfileUnderTheDoubledNameMovesUpWithItsProgress) {
    const fs::path home = Scratch("oldhome");
    const fs::path old = home / "Crestline" / "Crestline";
    GameRun run = Crestline(home, "--profile '" + old.string() + "'", "prefs set Coins int 7; prefs flush");
    ASSERT_EQ(run.status, 0) << run.text;
    ASSERT_TRUE(fs::exists(old / "prefs.db"));

    run = Crestline(home, "", "prefs get Coins");
    ASSERT_EQ(run.status, 0) << run.text;
    EXPECT_NE(run.text.find("Coins=7"), std::string::npos) << run.text;
    EXPECT_TRUE(fs::exists(home / "Crestline" / "prefs.db"));
    EXPECT_FALSE(fs::exists(old));

    // A later start finds the moved profile and nothing to move.
    run = Crestline(home, "", "prefs get Coins");
    EXPECT_NE(run.text.find("Coins=7"), std::string::npos) << run.text;
    fs::remove_all(home);
}

} // namespace
