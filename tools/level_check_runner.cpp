/*
 * Plays the game's levels without a player: it presses the real buttons from the garage to the
 * map, waits for the level's scene, hands the car to the autopilot and steps fixed frames until
 * the run ends. The lists of levels come from the main menu scene, narrowed to those whose scene
 * is in the build list, and each entry is what a run needs to find its button again. Every listing
 * or run has its own save store and world, and the store is filled before the world loads
 * anything. What a run measured goes into a plain result, which the row functions turn into a line
 * of a table.
 */
#include "tools/level_check_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/Enums.h"
#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "garage/NavigationS.h"
#include "race/Checkpoint.h"
#include "race/DeadTriggerCar.h"
#include "race/EndOfGame.h"
#include "race/NiceTimer.h"
#include "race/StartLine.h"
#include "progression/MapNavigation.h"
#include "progression/levelControl.h"
#include "progression/EndLevelLoong.h"
#include "progression/GasLoong.h"
#include "progression/LevelUpStation.h"
#include "progression/LongLevelButton.h"
#include "world/BreakebleTrigger.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/Autopilot.h"

namespace levelcheck {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSceneLoadLimit = 15.0f;  // seconds for the overlay to bring the race scene

// A store of its own for every run, so no run sees another's records.
struct StoreScope {
    // Callers create the scope before their world, so the world is destroyed first, while this
    // store is still the current one.
    core::SaveStore store;
    StoreScope() { core::SaveStore::SetCurrent(&store); }
    // Leaves no current store instead of restoring an earlier one, so scopes must follow one
    // another and never nest.
    ~StoreScope() { core::SaveStore::SetCurrent(nullptr); }
};

// Has to come before a scene is loaded by name. The listing functions also read the list back from
// the world to tell which levels are shipped.
bool ReadBuildList(eng::World& world, std::string& error) {
    std::vector<std::string> scenes;
    if (!world.loader().ReadBuildList(scenes, error)) return false;
    world.SetBuildList(std::move(scenes));
    return true;
}

// Inactive objects are found too, so a hidden button is not reported as missing; the UI system
// decides whether it can be pressed and gives the reason if not. The frame afterwards lets the
// click take effect before the caller looks at the result. On failure the text goes into error and
// no frame is run.
bool Click(eng::World& world, const std::string& name, std::string& error) {
    eng::GameObject* o = world.FindIncludingInactive(name);
    if (!o) return error = "no object '" + name + "'", false;
    std::string why;
    if (!world.System<eng::UISystem>().Click(*o, why)) return error = "click " + name + ": " + why, false;
    world.Frame(kFrame);
    return true;
}

// Scrolls the map to a world the way a player does, by its tab, and lets the
// scroll come to rest so that the world's level buttons are on screen.
bool ShowWorld(eng::World& world, const std::string& worldName, std::string& error) {
    if (!Click(world, "Tab" + worldName, error)) return false;
    auto* map = world.FindObjectOfType<game::MapNavigation>(true);
    // Waits for at most about 300 frames, five seconds of game time. A scroll that has not ended
    // by then is not an error here; the click on the level button that follows shows whether the
    // button can be reached.
    for (int i = 0; map && map->Move && i < int(5.0f / kFrame); ++i) world.Frame(kFrame);
    return true;
}

float ObjectX(const eng::Component* c) { return c ? c->gameObject().transform().position().x : 0.0f; }

// A player past the tutorial with every car group open, who owns `car` at the
// given upgrade level and has it in the showroom.
void PlayerWithCar(core::SaveStore& prefs, int car, int upgrade) {
    core::keys::SetTutorialStage(1, prefs);
    for (int group = 0; group < 8; ++group) core::keys::SetCarGroupOpen(group, prefs);
    core::keys::SetCarOwned(car, prefs);
    core::keys::SetCurrentCar(car, prefs);
    // All kinds get the same level, so a single number describes the car in the tables.
    for (core::keys::UpgradeKind kind : core::keys::kUpgradeKinds) core::keys::SetUpgradeLevel(car, kind, upgrade, prefs);
}

// Into the garage with `car` on show, then on the map to the world and the
// button a player would press.
bool PressOnMap(eng::World& world, int car, const std::string& worldName, const std::string& button,
                std::string& error) {
    if (!ReadBuildList(world, error)) return false;
    if (!world.LoadSceneNow("MainMenu", &error)) return false;
    world.Frame(kFrame);
    auto* garage = world.FindObjectOfType<game::NavigationS>(true);
    // The car on show comes from the store, so this proves that the prepared player was taken
    // over. Without the check, a number the garage doesn't know could lead to a run with a
    // different car under the wrong label.
    if (!garage || garage->CurrentViewCar != car) {
        error = "the garage has no car " + std::to_string(car);
        return false;
    }
    // The chain stops at the first step that fails, so error keeps that step's message.
    return Click(world, "StartButton", error) && ShowWorld(world, worldName, error) && Click(world, button, error);
}

} // namespace

// Returns an empty list both on failure and when nothing is shipped, so the caller has to look at
// error first.
std::vector<MapLevel> ShippedLevels(std::string& error) {
    StoreScope scope;
    eng::World world;
    std::vector<MapLevel> out;
    if (!ReadBuildList(world, error)) return out;
    if (!world.LoadSceneNow("MainMenu", &error)) return out;
    const std::vector<std::string>& scenes = world.buildList();
    for (game::levelControl* lc : world.FindObjectsOfType<game::levelControl>(true)) {
        // The search includes inactive objects because the garage is in front and the map has not
        // been opened yet. For the same reason the button's own flag is tested, which a hidden
        // parent does not change.
        if (!lc->gameObject().activeSelf()) continue;  // not on the map
        MapLevel m;
        m.button = lc->gameObject().name;
        m.level = lc->levelNum;
        m.next = lc->NextLevel;
        m.world = std::string(core::NameOf(lc->Level));
        m.sceneNumber = lc->TypeLevelNum;
        // The scene name is built by the game's own function, so the tool and the level button
        // agree on it.
        m.scene = game::levelControl::SceneName(lc->Level, lc->TypeLevelNum);
        m.reward = lc->Reward;
        m.cars = lc->CarDependList;
        // A button may exist for a level whose scene is absent from the build list; such a level
        // is dropped, since a run would only wait for it in vain.
        if (std::find(scenes.begin(), scenes.end(), m.scene) != scenes.end()) out.push_back(std::move(m));
    }
    std::sort(out.begin(), out.end(), [](const MapLevel& a, const MapLevel& b) { return a.level < b.level; });
    return out;
}

RunResult RunLevel(const MapLevel& level, const RunOptions& options) {
    RunResult r;
    r.map = level;
    r.upgrade = options.upgrade;
    // A negative car number means no choice was made: the first car on the level's own list
    // drives, or car 0 if that list is empty.
    r.car = options.car >= 0 ? options.car : (level.cars.empty() ? 0 : level.cars.front());

    StoreScope scope;
    core::SaveStore& prefs = scope.store;
    // The generator is shared by the whole process, so it is seeded anew for every run. Otherwise
    // a result would depend on which levels were driven before.
    eng::Random::Instance().Seed(options.seed);
    // The level itself is open too, as it is once the player has reached it.
    PlayerWithCar(prefs, r.car, options.upgrade);
    core::keys::SetLevelOpen(level.level, prefs);

    eng::World world;
    if (!PressOnMap(world, r.car, level.world, level.button, r.error)) return r;
    eng::GameObject* race = world.FindWithTag("StartRace");
    auto* raceButton = race ? race->GetComponent<eng::Button>() : nullptr;
    // Checked apart from the click so that a car the level does not accept gets a clear message.
    if (!raceButton || !raceButton->interactable) {
        r.error = "the race button stays disabled for car " + std::to_string(r.car);
        return r;
    }
    // Read before the race starts, so that the difference at the end is what the race paid.
    const int coinsBefore = core::keys::Coins(prefs);
    if (!Click(world, race->name, r.error)) return r;

    // The scene is loaded while frames go by, so the world must keep running. The limit counts
    // game time: 15 s are about 900 frames.
    for (float waited = 0.0f; world.activeSceneName() != level.scene; waited += kFrame) {
        if (waited > kSceneLoadLimit) {
            std::string why = world.TakeLoadError();
            r.error = "scene " + level.scene + " did not arrive" + (why.empty() ? "" : ": " + why);
            return r;
        }
        world.Frame(kFrame);
    }
    world.Frame(kFrame);  // the race scene's Start calls

    auto* finish = world.FindObjectOfType<game::EndOfGame>(true);
    eng::GameObject* panel = world.FindIncludingInactive("InputEasy");
    auto* clock = panel ? panel->GetComponent<game::NiceTimer>() : nullptr;
    auto* detector = world.FindObjectOfType<game::DeadTriggerCar>(true);
    if (!finish || !clock || !detector) {
        r.error = std::string("race scene lacks ") + (!finish ? "EndOfGame" : !clock ? "the race clock" : "a car");
        return r;
    }
    r.bronze = finish->Bronze;
    r.silver = finish->Silver;
    r.gold = finish->Gold;
    r.platina = finish->Platina;
    r.fuelGrant = clock->TimeToCheck;
    // Starts at the full grant and is only ever lowered while driving.
    r.fuelMargin = clock->TimeToCheck;
    // Collected before the drive, inactive ones included, and asked afterwards whether they were
    // used.
    auto stations = world.FindObjectsOfType<game::Checkpoint>(true);
    r.stations = int(stations.size());
    float startX = 0.0f;
    if (auto* line = world.FindObjectOfType<game::StartLine>(true)) {
        // The start line becomes the zero point for the length, the trace and the place where the
        // car ended. Without a line, positions count from the world's origin and the length is not
        // set.
        startX = ObjectX(line);
        r.raceLength = ObjectX(finish) - startX;
    }
    eng::GameObject* car = world.FindWithTag("Player");

    // Switched on only once the race objects are known to exist, so the early returns above never
    // leave it running.
    world.System<game::Autopilot>().SetAuto(true);
    const double started = world.time().time;
    long long frame = 0;
    while (true) {
        world.Frame(kFrame);
        if (options.onFrame) options.onFrame(world, float(world.time().time - started));
        // The counter moves only while tracing with a car present. With traceEvery at 30 a line
        // appears every half second of game time.
        if (options.trace && car && ++frame % options.traceEvery == 0) {
            auto* body = car->GetComponent<eng::Rigidbody>();
            eng::Vec3 p = car->transform().position();
            // The pitch comes from the forward direction: (0.87, 0.5) gives about 30 degrees, and
            // a car on its way back reads near 180. The speed is turned from metres per second
            // into km/h, so 10 becomes 36.
            eng::Vec3 f = car->transform().forward();
            std::printf("  t %5.1f  clock %5.1f  x %6.1f  y %5.1f  pitch %4.0f  %5.1f km/h  fuel %4.1f\n",
                        world.time().time - started, clock->timer, p.x - startX, p.y,
                        std::atan2(f.y, f.x) * 57.29578f, body ? body->velocity().Length() * 3.6f : 0.0f,
                        clock->TimerCheck);
        }
        // Keeps the lowest level seen, not the last: fuel that falls to 3.5, rises to 20 and ends
        // at 12 leaves a margin of 3.5. Frames before the clock starts or after the finish has
        // stopped the race do not count.
        if (clock->StarTimer && !finish->StopEverithing) r.fuelMargin = std::min(r.fuelMargin, clock->TimerCheck);
        // The order decides when several things happen in one frame: a rewarded finish wins over a
        // dead car, and both win over the time limit.
        if (finish->Rewareded) {
            r.finished = true;
            break;
        }
        if (detector->Dead || finish->PlayerNotFinished) {
            // An empty tank is told apart by TimeOver alone; every other way of not finishing
            // counts as a crash.
            if (detector->TimeOver) r.outOfFuel = true;
            else r.crashed = true;
            break;
        }
        if (world.time().time - started > options.timeLimit) {
            r.timedOut = true;
            break;
        }
    }
    world.System<game::Autopilot>().SetAuto(false);
    // Taken from the race clock, which is also what the player sees counted, and not from the
    // world time used for the limit. It is filled in for failed runs too.
    r.time = clock->timer;
    if (car) r.endX = car->transform().position().x - startX;
    for (game::Checkpoint* c : stations) r.stationsUsed += c->used() ? 1 : 0;
    if (r.finished) {
        // Read back from this run's own store, so it is the medal the game itself recorded and not
        // one worked out from the thresholds.
        r.medal = core::keys::RecordMedal(level.level, prefs);
        r.coinsPaid = core::keys::Coins(prefs) - coinsBefore;
    }
    return r;
}

// Works like ShippedLevels, but looks for the long levels' own kind of button; the scene names
// follow the same scheme.
std::vector<LongLevel> ShippedLongLevels(std::string& error) {
    StoreScope scope;
    eng::World world;
    std::vector<LongLevel> out;
    if (!ReadBuildList(world, error)) return out;
    if (!world.LoadSceneNow("MainMenu", &error)) return out;
    const std::vector<std::string>& scenes = world.buildList();
    for (game::LongLevelButton* b : world.FindObjectsOfType<game::LongLevelButton>(true)) {
        if (!b->gameObject().activeSelf()) continue;
        LongLevel m;
        m.button = b->gameObject().name;
        m.level = b->levelNum;
        m.world = std::string(core::NameOf(b->Level));
        m.scene = game::levelControl::SceneName(b->Level, b->TypeLevelNum);
        if (std::find(scenes.begin(), scenes.end(), m.scene) != scenes.end()) out.push_back(std::move(m));
    }
    std::sort(out.begin(), out.end(), [](const LongLevel& a, const LongLevel& b) { return a.level < b.level; });
    return out;
}

LongRunResult RunLongLevel(const LongLevel& level, const RunOptions& options) {
    LongRunResult r;
    r.map = level;
    r.upgrade = options.upgrade;
    // Long levels bring no list of cars here, so without a choice car 0 drives.
    r.car = options.car >= 0 ? options.car : 0;

    StoreScope scope;
    core::SaveStore& prefs = scope.store;
    eng::Random::Instance().Seed(options.seed);
    PlayerWithCar(prefs, r.car, options.upgrade);
    // Stored for the car that will drive, and before the world exists, so the scenes find it in
    // place when they load.
    prefs.SetInt(core::keys::kTopDecalBonus.Of(r.car), options.bonusPercent);

    eng::World world;
    if (!PressOnMap(world, r.car, level.world, level.button, r.error)) return r;
    eng::GameObject* race = world.FindWithTag("StartRace");
    const int coinsBefore = core::keys::Coins(prefs);
    if (!race || !Click(world, race->name, r.error)) return r;
    for (float waited = 0.0f; world.activeSceneName() != level.scene; waited += kFrame) {
        if (waited > kSceneLoadLimit) {
            std::string why = world.TakeLoadError();
            r.error = "scene " + level.scene + " did not arrive" + (why.empty() ? "" : ": " + why);
            return r;
        }
        world.Frame(kFrame);
    }
    world.Frame(kFrame);

    auto* run = world.FindObjectOfType<game::EndLevelLoong>(true);
    auto* fuel = world.FindObjectOfType<game::GasLoong>(true);
    auto* detector = world.FindObjectOfType<game::DeadTriggerCar>(true);
    if (!run || !fuel || !detector) {
        r.error = std::string("long level lacks ") + (!run ? "EndLevelLoong" : !fuel ? "GasLoong" : "a car");
        return r;
    }
    r.fuelGrant = fuel->TimeToCheck;
    r.fuelMargin = fuel->TimeToCheck;
    auto stations = world.FindObjectsOfType<game::Checkpoint>(true);
    auto gates = world.FindObjectsOfType<game::BreakebleTrigger>(true);
    auto arches = world.FindObjectsOfType<game::LevelUpStation>(true);
    // The totals are fixed now, because a broken gate disappears during the run and could no
    // longer be counted at the end.
    r.stations = int(stations.size());
    r.gates = int(gates.size());
    r.levelUps = int(arches.size());
    // A straight line from the spawn point to the end, in all directions, so the road itself may
    // be longer.
    if (eng::GameObject* spawn = world.FindIncludingInactive("SpawnPoint_wcu"))
        r.length = eng::Distance(spawn->transform().position(), run->transform().position());

    world.System<game::Autopilot>().SetAuto(true);
    const double started = world.time().time;
    long long frame = 0;
    eng::GameObject* car = world.FindWithTag("Player");
    // A dead car does not leave this loop by itself; only ended or the time limit does. What
    // happened is sorted out below.
    while (!run->ended) {
        world.Frame(kFrame);
        if (options.onFrame) options.onFrame(world, float(world.time().time - started));
        // Follows the coins until end is set and then keeps the last value, so later changes to
        // the counter do not show in it.
        if (!run->end) r.runCoins = run->coins;
        if (fuel->start) r.fuelMargin = std::min(r.fuelMargin, fuel->TimerCheck);
        if (options.trace && car && ++frame % options.traceEvery == 0) {
            eng::Vec3 p = car->transform().position();
            std::printf("  t %5.1f  x %7.1f  y %6.1f  fuel %5.1f  distance %7.1f  coins %d\n", world.time().time - started, p.x,
                        p.y, fuel->TimerCheck, run->maxDistance, run->coins);
        }
        if (world.time().time - started > options.timeLimit) {
            r.timedOut = true;
            break;
        }
    }
    world.System<game::Autopilot>().SetAuto(false);
    // At most one of the three can be true: a dead car is either out of fuel or crashed, and the
    // end counts only with a living car. All three stay false when time runs out with the car
    // alive.
    r.outOfFuel = detector->Dead && detector->TimeOver;
    r.crashed = detector->Dead && !detector->TimeOver;
    r.reachedEnd = run->ended && !detector->Dead;
    r.distance = run->maxDistance;
    for (game::Checkpoint* c : stations) r.stationsUsed += c->used() ? 1 : 0;
    // A broken gate is removed a few seconds later: count the ones still standing.
    int standing = 0;
    for (game::BreakebleTrigger* g : world.FindObjectsOfType<game::BreakebleTrigger>(true)) standing += g->Broken ? 0 : 1;
    // With 5 gates, of which 1 is gone and 1 is broken but still present, 3 are standing and 5 - 3
    // = 2 were broken.
    r.gatesBroken = r.gates - standing;
    for (game::LevelUpStation* a : arches) r.levelUpsUsed += a->used() ? 1 : 0;
    r.coinsPaid = core::keys::Coins(prefs) - coinsBefore;
    r.recordStored = core::keys::LongLevelRecord(level.level, prefs);
    // The button counts as offered only if its parents are shown too, so one inside a closed panel
    // does not.
    if (eng::GameObject* button = world.FindIncludingInactive("DoubleButton")) r.doubleOffered = button->activeInHierarchy();
    return r;
}

// The columns must keep the number and order of the values in LongTableRow, and the dashed line
// needs one cell for each.
std::string LongTableHeader() {
    return "| long level | scene | car | upg | result | distance m | length m | fuel margin s | stations | gates | level-ups "
           "| coins |\n"
           "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
}

std::string LongTableRow(const LongRunResult& r) {
    // An error comes first because such a run was never driven and its other flags mean nothing.
    // The time limit is what remains when nothing else applies.
    const char* result = !r.error.empty() ? "ERROR"
                         : r.finished()   ? "reached the end"
                         : r.outOfFuel    ? "out of fuel"
                         : r.crashed      ? "crashed"
                                          : "time limit";
    char buf[512];
    std::snprintf(buf, sizeof buf, "| %d | %s | %d | %d | %s | %.0f | %.0f | %.2f | %d/%d | %d/%d | %d/%d | %d |", r.map.level,
                  r.map.scene.c_str(), r.car, r.upgrade, result, r.distance, r.length, r.fuelMargin, r.stationsUsed,
                  r.stations, r.gatesBroken, r.gates, r.levelUpsUsed, r.levelUps, r.coinsPaid);
    std::string row = buf;
    // Added to the string after the fixed buffer was used, so a long message is not cut off. It
    // stands behind the last bar, outside the columns.
    if (!r.error.empty()) row += " " + r.error;
    return row + "\n";
}

// The options are a copy, so the caller's upgrade stays as it was. Steps below the starting
// upgrade are skipped: from 3, the first run is at 4. If no run passes, the result is that of the
// last one tried.
RunResult FindUpgrade(const MapLevel& level, RunOptions options) {
    RunResult r;
    const int from = options.upgrade;
    for (int upgrade : kUpgradeSteps) {
        if (upgrade < from) continue;
        options.upgrade = upgrade;
        r = RunLevel(level, options);
        // A level that cannot be set up will not be set up at a higher upgrade either.
        if (r.passed() || !r.error.empty()) break;
    }
    return r;
}

std::string TableHeader() {
    return "| level | scene | car | upg | result | time s | bronze | silver | gold | platina | medal | fuel margin s "
           "| stations | length m | ended at m | coins |\n"
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
}

std::string TableRow(const RunResult& r) {
    // Chosen in the same order as for the long levels. A finished run shows as finished here
    // whatever its fuel margin, which has its own column.
    const char* result = !r.error.empty() ? "ERROR"
                         : r.finished     ? "finished"
                         : r.outOfFuel    ? "out of fuel"
                         : r.crashed      ? "crashed"
                                          : "time limit";
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "| %d | %s | %d | %d | %s | %.2f | %.1f | %.1f | %.1f | %.1f | %d | %.2f | %d/%d | %.0f | %.0f | %d |", r.map.level,
                  r.map.scene.c_str(), r.car, r.upgrade, result, r.time, r.bronze, r.silver, r.gold, r.platina, r.medal,
                  r.fuelMargin, r.stationsUsed, r.stations, r.raceLength, r.endX, r.coinsPaid);
    std::string row = buf;
    if (!r.error.empty()) row += " " + r.error;
    return row + "\n";
}

} // namespace levelcheck
