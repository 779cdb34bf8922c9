// Driving a race as a player does, through the game program: the on-screen
// pedals with every shipped car, a pause during the start lights, and the
// same run of the autopilot at any frame rate.
#include <gtest/gtest.h>

#include "../support/GameRun.h"

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A run with the car's x of every `status` line and the "KEY=VALUE" answers
// of `prefs get`, in order.
struct GameRun : gamerun::Output {
    std::vector<float> x;
    std::vector<std::string> prefs;
};

class Driving : public gamerun::ProfileTest {
protected:
    Driving() : ProfileTest("driving") {}

    // The game headless on a fresh profile, starting in `scene`, past the tutorial.
    GameRun Crestline(const std::string& scene, std::vector<std::string> commands, const std::string& extra = "") {
        std::filesystem::remove_all(profile);
        commands.insert(commands.begin(), "prefs set Tutorial int 1");
        gamerun::Options o = gamerun::Extra(extra);
        o.scene = scene;
        GameRun out{gamerun::Crestline(profile, commands, o), {}, {}};
        static const std::regex carX(R"("car": \{"x": (-?[0-9.]+))");
        std::istringstream in(out.text);
        for (std::string l; std::getline(in, l);) {
            std::smatch m;
            if (std::regex_search(l, m, carX)) out.x.push_back(std::stof(m[1]));
        }
        for (const auto& [k, v] : out.values) out.prefs.push_back(k + "=" + v);
        return out;
    }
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
