// Driving a race as a player does, through the game program: the on-screen
// pedals with every shipped car, a pause during the start lights, and the
// same run of the autopilot at any frame rate.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

struct GameRun {
    int status = -1;
    std::string text;
    std::vector<float> x;              // the car's x of every `status` line, in order
    std::vector<std::string> prefs;    // "KEY=VALUE" answers of `prefs get`, in order
};

class Driving : public ::testing::Test {
protected:
    void SetUp() override {
        profile = std::filesystem::path(testing::TempDir()) / ("crestline_driving_" + std::to_string(getpid()));
        std::filesystem::remove_all(profile);
    }
    void TearDown() override { std::filesystem::remove_all(profile); }

    // The game headless on a fresh profile, starting in `scene`, past the tutorial.
    GameRun Crestline(const std::string& scene, const std::vector<std::string>& commands, const std::string& extra = "") {
        std::filesystem::remove_all(profile);
        std::string script = "prefs set Tutorial int 1";
        for (const std::string& c : commands) script += "; " + c;
        const std::string line = std::string("'") + CRESTLINE_EXE + "' --headless --seed 7 --scene " + scene + " " +
                                 extra + " --profile '" + profile.string() + "' --exec '" + script + "' 2>&1";
        GameRun out;
        FILE* pipe = popen(line.c_str(), "r");
        if (!pipe) return out;
        static const std::regex carX(R"("car": \{"x": (-?[0-9.]+))");
        char buf[4096];
        while (std::fgets(buf, sizeof buf, pipe)) {
            std::string l = buf;
            out.text += l;
            std::smatch m;
            if (std::regex_search(l, m, carX)) out.x.push_back(std::stof(m[1]));
            else if (l.find('=') != std::string::npos && l.find(' ') == std::string::npos) {
                while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
                out.prefs.push_back(l);
            }
        }
        const int st = pclose(pipe);
        out.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return out;
    }

    std::filesystem::path profile;
};

int ShippedCars() {
    int n = 0;
    while (std::filesystem::exists(std::filesystem::path(CRESTLINE_DATA_DIR) / "templates/cars" /
                                   ("Car" + std::to_string(n) + ".json")))
        ++n;
    return n;
}

} // namespace

// On a desktop the keyboard and the on-screen controls both drive: holding a
// pedal with the pointer moves every shipped car, forward on gas and backward
// on the brake, though no key is pressed.
TEST_F(Driving, HoldingAnOnScreenPedalDrivesEveryShippedCar) {
    const int cars = ShippedCars();
    ASSERT_GE(cars, 7);
    for (int car = 0; car < cars; ++car) {
        SCOPED_TRACE("car " + std::to_string(car));
        const std::string pick = "prefs set CurrentCar int " + std::to_string(car);
        // The start lights hold the car for 3 s; then the pedal is held for 3 s.
        GameRun gas = Crestline("Forest1", {pick, "load Forest1", "wait 3.5", "status", "press Gas", "wait 3", "status",
                                        "release Gas"});
        ASSERT_EQ(gas.status, 0) << gas.text;
        ASSERT_EQ(gas.x.size(), 2u) << gas.text;
        EXPECT_GE(gas.x[1] - gas.x[0], 10.0f);

        GameRun brake = Crestline("Forest1", {pick, "load Forest1", "wait 3.5", "status", "press Brake", "wait 3", "status",
                                          "release Brake"});
        ASSERT_EQ(brake.status, 0) << brake.text;
        ASSERT_EQ(brake.x.size(), 2u) << brake.text;
        EXPECT_LE(brake.x[1] - brake.x[0], -5.0f) << "the brake pedal reverses a standing car";
    }
}

// The pause menu hides the control panel with the start lights on it; after
// resuming, the countdown goes on where it stood and lets the car go.
TEST_F(Driving, APauseDuringTheStartLightsStillReleasesTheCar) {
    GameRun r = Crestline("Forest1", {"wait 1.5", "click Pause", "wait 5", "status", "click PauseResume", "drive gas",
                                  "wait 1", "status", "wait 3", "status"});
    ASSERT_EQ(r.status, 0) << r.text;
    ASSERT_EQ(r.x.size(), 3u) << r.text;
    EXPECT_NEAR(r.x[0], 0.0f, 0.05f) << "held while paused";
    EXPECT_NEAR(r.x[1], 0.0f, 0.05f) << "2.5 s of running time: still held by the lights";
    EXPECT_GT(r.x[2], 5.0f) << "released at 3 s and driving";
}

// The physics does not depend on the frame rate: the autopilot finishes Port2
// in the same time at 20, 60 and 240 frames per second and with frames of
// uneven length (including the longest a window gives, 0.1 s).
TEST_F(Driving, TheAutopilotFinishesPort2AlikeAtAnyFrameRate) {
    const char* patterns[] = {"0.05", "0.0166667", "0.00416667", "0.004,0.03,0.1,0.016,0.021,0.0083"};
    std::vector<std::string> first;
    for (const char* pattern : patterns) {
        SCOPED_TRACE(pattern);
        GameRun r = Crestline("Port2", {"autopilot on", "waitactive EndScreen 150", "prefs get TimeRecordLevel3",
                                    "prefs get MedalLevel3"},
                          std::string("--frame-time ") + pattern);
        ASSERT_EQ(r.status, 0) << r.text;
        ASSERT_EQ(r.prefs.size(), 2u) << r.text;
        EXPECT_NE(r.prefs[0], "TimeRecordLevel3=") << "the run finished";
        if (first.empty()) first = r.prefs;
        else EXPECT_EQ(r.prefs, first);
    }
}
