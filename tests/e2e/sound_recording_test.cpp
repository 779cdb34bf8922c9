// Clips are made at their first play: a run recorded through OpenAL's wave-file
// driver must still carry the race's sounds (start lights, engine).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::uint32_t Le(const std::vector<char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint32_t(std::uint8_t(b[at + std::size_t(i)])) << (8 * i);
    return v;
}

// Loudest sample of a RIFF/WAVE file of 16-bit integers or 32-bit floats, in
// 0..1; negative when the file cannot be read.
double Peak(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return -1;
    int bits = 0, format = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = Le(b, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) return -1;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            format = int(Le(b, body, 2));
            bits = int(Le(b, body + 14, 2));
            if (format == 0xFFFE && size >= 26) format = int(Le(b, body + 24, 2));  // extensible: the sub-format
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            double peak = 0.0;
            if (format == 1 && bits == 16) {
                for (std::size_t i = body; i + 2 <= body + size; i += 2)
                    peak = std::max(peak, std::fabs(double(std::int16_t(Le(b, i, 2))) / 32768.0));
            } else if (format == 3 && bits == 32) {
                for (std::size_t i = body; i + 4 <= body + size; i += 4) {
                    float f;
                    std::uint32_t u = Le(b, i, 4);
                    std::memcpy(&f, &u, 4);
                    peak = std::max(peak, double(std::fabs(f)));
                }
            } else {
                return -1;
            }
            return peak;
        }
        at = body + size + (size & 1);
    }
    return -1;
}

} // namespace

TEST(SoundRecording, AWaveFileRunHearsTheRace) {
    const auto dir = std::filesystem::path(testing::TempDir()) / ("crestline_wave_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto wav = dir / "race.wav";
    {
        std::ofstream conf(dir / "alsoft.conf");
        conf << "[wave]\nfile = " << wav.string() << "\n";
    }
    // A window on SDL's dummy driver, so sound is on; real frame times, so the
    // recording runs past the start lights into the race.
    const std::string line = "ALSOFT_DRIVERS=wave ALSOFT_CONF='" + (dir / "alsoft.conf").string() +
                             "' SDL_VIDEODRIVER=dummy '" + CRESTLINE_EXE + "' --profile '" + (dir / "profile").string() +
                             "' --seed 3 --size 320x240 --benchmark Forest1 --frames 20000 "
                             "--exec 'frames 1' >/dev/null 2>&1 & pid=$!; sleep 5; kill -TERM $pid; wait $pid";
    int status = std::system(line.c_str());
    (void)status;
    ASSERT_TRUE(std::filesystem::exists(wav)) << "OpenAL's wave driver wrote nothing; is it built in?";
    const double peak = Peak(wav);
    ASSERT_GE(peak, 0.0) << "unreadable recording";
    EXPECT_GT(peak, 0.05) << "the recording is silent";
    std::filesystem::remove_all(dir);
}
