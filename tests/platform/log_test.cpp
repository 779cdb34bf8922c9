#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Log.h"
#include "tests/platform/TestScenes.h"

namespace {

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// Each start keeps the run before it as crestline.log.1; older runs go.
TEST(LogTest, StartKeepsThePreviousRunAsDotOne) {
    testing_support::DataDir dir;
    const auto log = dir.path() / "crestline.log";
    const auto previous = dir.path() / "crestline.log.1";
    for (const char* run : {"first run", "second run", "third run"}) {
        eng::Log::OpenFile(log);
        eng::Log::SetQuiet(true);
        eng::Log::Info(run);
        eng::Log::CloseFile();
        eng::Log::SetQuiet(false);
    }
    EXPECT_NE(Read(log).find("third run"), std::string::npos);
    EXPECT_EQ(Read(log).find("second run"), std::string::npos);
    EXPECT_NE(Read(previous).find("second run"), std::string::npos);
    EXPECT_EQ(Read(previous).find("first run"), std::string::npos);
}
