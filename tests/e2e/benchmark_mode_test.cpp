// The benchmark mode, run as a player would start it: a window (SDL's dummy
// video driver here), the autopilot on a scene, one line of JSON at the end.
#include <gtest/gtest.h>

#include "../support/GameRun.h"
#include <nlohmann/json.hpp>


#include <algorithm>
#include <filesystem>
#include <string>

namespace {

struct ProgramRun {
    int status = -1;
    std::string out;
};

ProgramRun Crestline(const std::string& args) {
    const auto profile = gamerun::Scratch("bench");
    const gamerun::Output run =
        gamerun::RunLine(std::string("'") + CRESTLINE_EXE + "' --profile '" + profile.string() + "' " + args);
    std::filesystem::remove_all(profile);
    return {run.status, run.text};
}

} // namespace

TEST(BenchmarkMode, PrintsOneJsonLineOfWhatTheFramesCost) {
    ProgramRun r = Crestline("--benchmark TestTrack --frames 40 --size 320x240 2>/dev/null");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["scene"], "TestTrack");
    EXPECT_EQ(j["frames"], 40);
    for (const char* key : {"wallSeconds", "cpuUserSeconds", "cpuSystemSeconds", "cpuMsPerFrame", "peakRssMb"})
        EXPECT_GE(j[key].get<double>(), 0.0) << key;
    EXPECT_GT(j["peakRssMb"].get<double>(), 1.0);
    // The test track is in view from the first frame: something is drawn, and
    // never more than was submitted.
    EXPECT_GT(j["trianglesDrawnPerFrame"].get<double>(), 0.0);
    EXPECT_GE(j["trianglesSubmittedPerFrame"].get<double>(), j["trianglesDrawnPerFrame"].get<double>());
    EXPECT_GT(j["drawCallsPerFrame"].get<double>(), 0.0);
}

TEST(BenchmarkMode, RefusesWhatItCannotMeasure) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--benchmark TestTrack --headless", "--headless"},
        {"--benchmark TestTrack --scene Forest1", "--scene"},
        {"--benchmark TestTrack --frames 0", "--frames"},
        {"--benchmark TestTrack --frames ten", "--frames"},
        {"--benchmark", "needs a value"},
        {"--benchmark NoSuchScene --frames 5", "NoSuchScene"},
    };
    for (const Case& c : cases) {
        ProgramRun r = Crestline(std::string(c.args) + " 2>&1");
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
    }
}
