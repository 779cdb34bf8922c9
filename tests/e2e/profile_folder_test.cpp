// Where the game keeps its profile when no --profile is given: the per-user
// data folder of the game, ".../Crestline/", and an older build's profile in
// ".../Crestline/Crestline/" comes along.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::string text;
};

// Runs the game headless with the per-user data folder moved to `dataHome`.
GameRun Crestline(const fs::path& dataHome, const std::string& profileArg, const std::string& script) {
    const std::string line = "XDG_DATA_HOME='" + dataHome.string() + "' '" + CRESTLINE_EXE + "' --headless " +
                             profileArg + " --exec '" + script + "' 2>&1";
    GameRun out;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, pipe))
        out.text += buf;
    const int st = pclose(pipe);
    out.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::path(testing::TempDir()) / ("crestline_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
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
