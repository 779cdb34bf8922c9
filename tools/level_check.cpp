// level_check: drives every shipped map level with the autopilot, prepared the
// way the map prepares it, and prints one table row per level. The exit status
// is 0 only if every level was finished without a wreck and with fuel to spare.
//
//   level_check [--level N] [--car ID] [--upgrade 0..10] [--search] [--limit SECONDS] [--suggest]
//               [--trace] [--trace-every FRAMES] [--maps | --long [--long-level N]]
//
// --search drives each map level at upgrade 0, 2, 4, ... 10 (from --upgrade
// up) until one run finishes, and prints that run: the "upg" column is then
// the upgrade the level needs with the autopilot.
//
// Long levels (--long, or after the map levels) are driven first by the
// hatchback at upgrade 0, which must not reach the end (fuel and terrain make
// upgrades matter), then at rising upgrade levels, first the hatchback and at
// the top level every car, until a run reaches the end: the upgrade it needs.
//
// --suggest adds medal thresholds derived from the autopilot's time (Platina a
// little under it, Bronze generous), for calibrating the race scenes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Log.h"
#include "tools/level_check_runner.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: level_check [--level N] [--car ID] [--upgrade 0..10] [--search] [--limit SECONDS] [--suggest]\n"
                         "                   [--trace] [--trace-every FRAMES] [--maps | --long [--long-level N]]\n");
    return 2;
}

bool ReadInt(const char* text, int lo, int hi, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < lo || v > hi) return false;
    out = int(v);
    return true;
}

// Thresholds that round to a tenth of a second.
float Tenth(float t) { return std::round(t * 10.0f) / 10.0f; }

} // namespace

int main(int argc, char** argv) {
    int only = -1;
    int limit = 180;
    bool suggest = false;
    bool search = false;
    bool maps = true, longLevels = true, upgradeGiven = false;
    int onlyLong = -1;
    levelcheck::RunOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool more = i + 1 < argc;
        if (a == "--level" && more) {
            if (!ReadInt(argv[++i], 0, 100000, only)) return Usage();
        } else if (a == "--car" && more) {
            if (!ReadInt(argv[++i], 0, 100, options.car)) return Usage();
        } else if (a == "--upgrade" && more) {
            if (!ReadInt(argv[++i], 0, 10, options.upgrade)) return Usage();
            upgradeGiven = true;
        } else if (a == "--maps") {
            longLevels = false;
        } else if (a == "--long") {
            maps = false;
        } else if (a == "--long-level" && more) {
            if (!ReadInt(argv[++i], 0, 100000, onlyLong)) return Usage();
            maps = false;
        } else if (a == "--limit" && more) {
            if (!ReadInt(argv[++i], 1, 3600, limit)) return Usage();
        } else if (a == "--trace") {
            options.trace = true;
        } else if (a == "--trace-every" && more) {
            options.trace = true;
            if (!ReadInt(argv[++i], 1, 3600, options.traceEvery)) return Usage();
        } else if (a == "--search") {
            search = true;
        } else if (a == "--suggest") {
            suggest = true;
        } else {
            return Usage();
        }
    }
    options.timeLimit = float(limit);
    // Headless: no sound device is opened.
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("CRESTLINE_NO_AUDIO", "1", 1);
    eng::Log::SetQuiet(true);

    std::string error;
    int failed = 0, run = 0;
    if (maps) {
    auto levels = levelcheck::ShippedLevels(error);
    if (!error.empty()) {
        std::fprintf(stderr, "level_check: %s\n", error.c_str());
        return 1;
    }
    if (levels.empty()) {
        std::fprintf(stderr, "level_check: the map has no level whose race scene is shipped\n");
        return 1;
    }
    if (only >= 0 && std::none_of(levels.begin(), levels.end(), [only](const auto& l) { return l.level == only; })) {
        std::fprintf(stderr, "level_check: no shipped level %d\n", only);
        return 1;
    }
    std::fputs(levelcheck::TableHeader().c_str(), stdout);
    std::string suggestions;
    for (const auto& level : levels) {
        if (only >= 0 && level.level != only) continue;
        ++run;
        levelcheck::RunResult r = search ? levelcheck::FindUpgrade(level, options) : levelcheck::RunLevel(level, options);
        std::fputs(levelcheck::TableRow(r).c_str(), stdout);
        std::fflush(stdout);
        if (!r.passed()) ++failed;
        if (suggest && r.finished) {
            char buf[256];
            std::snprintf(buf, sizeof buf, "%s: Platina %.1f Gold %.1f Silver %.1f Bronze %.1f\n", level.scene.c_str(),
                          Tenth(r.time * 0.97f), Tenth(r.time * 1.10f), Tenth(r.time * 1.25f), Tenth(r.time * 1.5f));
            suggestions += buf;
        }
    }
    if (!suggestions.empty()) std::printf("\nsuggested thresholds from these runs:\n%s", suggestions.c_str());
    }
    if (longLevels) {
        auto longs = levelcheck::ShippedLongLevels(error);
        if (!error.empty()) {
            std::fprintf(stderr, "level_check: %s\n", error.c_str());
            return 1;
        }
        if (!maps || !longs.empty()) std::printf("\n%s", levelcheck::LongTableHeader().c_str());
        std::string needs;
        for (const auto& level : longs) {
            if (onlyLong >= 0 && level.level != onlyLong) continue;
            ++run;
            levelcheck::RunOptions o = options;
            o.timeLimit = std::max(options.timeLimit, 900.0f);
            auto drive = [&](int car, int upgrade) {
                o.car = car;
                o.upgrade = upgrade;
                levelcheck::LongRunResult r = levelcheck::RunLongLevel(level, o);
                std::fputs(levelcheck::LongTableRow(r).c_str(), stdout);
                std::fflush(stdout);
                return r;
            };
            if (upgradeGiven) {
                if (!drive(std::max(options.car, 0), options.upgrade).finished()) ++failed;
                continue;
            }
            const levelcheck::LongRunResult first = drive(0, 0);
            bool ok = first.error.empty() && !first.finished();
            if (first.finished()) needs += level.scene + ": the hatchback reaches the end at upgrade 0 (too easy)\n";
            int needed = -1, neededCar = -1;
            for (int u = 1; u <= 10 && needed < 0 && first.error.empty(); ++u)
                for (int car = 0; car < (u == 10 ? 7 : 1) && needed < 0; ++car)
                    if (drive(car, u).finished()) needed = u, neededCar = car;
            char buf[160];
            if (needed >= 0)
                std::snprintf(buf, sizeof buf, "%s: needs upgrade %d (car %d)\n", level.scene.c_str(), needed, neededCar);
            else
                std::snprintf(buf, sizeof buf, "%s: no car at any upgrade reaches the end\n", level.scene.c_str());
            needs += buf;
            if (needed < 0) ok = false;
            if (!ok) ++failed;
        }
        if (!needs.empty()) std::printf("\n%s", needs.c_str());
    }
    std::printf("\n%d of %d levels passed\n", run - failed, run);
    return failed == 0 ? 0 : 1;
}
