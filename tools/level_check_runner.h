#pragma once
#include <string>
#include <vector>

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

// The table the tool prints, one row per run.
std::string TableHeader();
std::string TableRow(const RunResult& r);

} // namespace levelcheck
