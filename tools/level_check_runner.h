#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace levelcheck {

// One map level as its button on the garage map describes it.
struct MapLevel {
    std::string button;  // "LevelButton3"
    int level = 0;       // global level number
    int next = 0;        // level opened by finishing
    std::string world;
    int sceneNumber = 0;
    std::string scene;  // world + scene number
    int reward = 0;
    std::vector<int> cars;  // admitted cars on the first run; empty: any
};

struct RunOptions {
    int car = -1;            // -1: car 0, or the first admitted car of a restricted level
    int upgrade = 0;         // all four upgrade kinds at this level
    float timeLimit = 180.0f;  // seconds of race scene time before giving up
    unsigned seed = 1;
    bool trace = false;  // print the car's position and speed every `traceEvery` frames
    int traceEvery = 60;
    int bonusPercent = 0;  // the car's roof-vinyl bonus, in percent (long levels)
    // Called after every frame of a run with the scene's world and
    // the seconds since the autopilot took over (tests use it to upset the car).
    std::function<void(eng::World&, float)> onFrame;
};

// What one autopilot run of a level gave.
struct RunResult {
    MapLevel map;
    int car = 0;
    int upgrade = 0;
    bool finished = false;  // the finish paid out
    bool crashed = false;   // wrecked or fell into a deadly zone
    bool outOfFuel = false;
    bool timedOut = false;
    std::string error;      // the run could not be set up
    float time = 0.0f;      // race clock at the end
    float bronze = 0.0f, silver = 0.0f, gold = 0.0f, platina = 0.0f;
    float fuelMargin = 0.0f;  // the least checkpoint fuel left at any moment of the race
    float fuelGrant = 0.0f;   // seconds of fuel per station
    int stations = 0;
    int stationsUsed = 0;
    int medal = -1;       // stored medal value (1 bronze .. 4 platina), -1 if not finished
    int coinsPaid = 0;
    float raceLength = 0.0f;  // metres from the start line to the finish
    float endX = 0.0f;        // where the car was when the run ended, metres past the start line

    bool passed() const { return error.empty() && finished && !crashed && !outOfFuel && fuelMargin > 0.0f; }
};

// The levels of the shipped garage map whose race scenes are in the build
// list, in level number order.
std::vector<MapLevel> ShippedLevels(std::string& error);

// Prepares the level the way the map does (garage, level button, race button),
// loads its race scene through the loading overlay, lets the autopilot drive
// and watches the run until the finish, a wreck, the fuel or the time limit.
RunResult RunLevel(const MapLevel& level, const RunOptions& options);

// One long level as its button on the garage map describes it.
struct LongLevel {
    std::string button;  // "LongLevelButton0"
    int level = 0;       // long level number (suffix of its distance record)
    std::string world;
    std::string scene;   // world + scene number
};

// What one autopilot run of a long level gave.
struct LongRunResult {
    LongLevel map;
    int car = 0;
    int upgrade = 0;
    bool reachedEnd = false;  // the end trigger ended the run
    bool crashed = false;
    bool outOfFuel = false;
    bool timedOut = false;
    std::string error;
    float distance = 0.0f;  // the run's farthest distance from the spawn point, metres
    float length = 0.0f;    // metres from the spawn point to the end trigger
    float fuelMargin = 0.0f;  // the least fuel left while driving (negative: the tank ran dry)
    float fuelGrant = 0.0f;
    int stations = 0, stationsUsed = 0;
    int gates = 0, gatesBroken = 0;
    int levelUps = 0, levelUpsUsed = 0;
    int coinsPaid = 0;
    int runCoins = 0;          // coins the run collected, before the car's bonus
    bool doubleOffered = false;  // the end screen shows the double-prize button
    float recordStored = 0.0f;

    bool finished() const { return error.empty() && reachedEnd && !crashed && !outOfFuel; }
};

// The long levels of the shipped garage map whose scenes are in the build list.
std::vector<LongLevel> ShippedLongLevels(std::string& error);

// Prepares the long level the way the map does, loads it through the loading
// overlay, lets the autopilot drive and watches the run to its end.
LongRunResult RunLongLevel(const LongLevel& level, const RunOptions& options);

std::string LongTableHeader();
std::string LongTableRow(const LongRunResult& r);

// The upgrade levels tried, in order, when looking for the least that finishes.
inline constexpr int kUpgradeSteps[] = {0, 2, 4, 6, 8, 10};

// Runs the level at upgrade 0, 2, 4, ... 10 (all four kinds alike, from
// `options.upgrade` up) until a run passes; the result of that run, or of the
// last one tried when none passes.
RunResult FindUpgrade(const MapLevel& level, RunOptions options);

// The table the tool prints, one row per run.
std::string TableHeader();
std::string TableRow(const RunResult& r);

} // namespace levelcheck
