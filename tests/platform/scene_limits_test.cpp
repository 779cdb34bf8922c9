// Numbers a scene file may not ask for: counts and densities past their
// bounds, and coordinates that are not finite or lie far out of any world.
// Each stops the load with the file, object, component and field named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "tests/platform/TestScenes.h"

// Feeds the scene loader one refused value at a time, then a scene sitting on the limits, to pin
// down both sides of each check it covers. Every case is written to disk as the scene "Bad" and
// loaded at once; the load must return false and its error text must hold the expected fragments.
// A second scene, "Edge", then has to load in the same world, which also shows that a run of
// failed loads leaves the loader usable.
TEST(SceneLimits, OutOfRangeValuesStopTheLoadNamingTheField) {
    testing_support::DataDir data;
    eng::World world;
    world.loader().SetDataDir(data.path());
    // The argument starts with the quoted type name and may run on into further keys of the
    // component, because the wrapper stops right after "type": and closes the braces itself.
    // Passing "Text", "fields": {...} gives {"type": "Text", "fields": {...}} inside the object
    // Thing.
    auto object = [](const std::string& fields) {
        return R"({"objects": [{"name": "Thing", "components": [{"type": )" + fields + "}]}]}";
    };
    struct Case {
        std::string json;
        // Some fragments run from the type name across the closing quote to the field name, so
        // they also fix how the two stand next to each other in the message.
        std::vector<std::string> mentions; // beside the file and "Thing"
    } cases[] = {
        {object(R"("TrackBuilder", "fields": {"PropDensity": 1e9})"), {"TrackBuilder', field 'PropDensity'", "out of range"}},
        {object(R"("TrackBuilder", "fields": {"Step": 0.0001})"), {"field 'Step'", "out of range"}},
        {object(R"("TrackBuilder", "fields": {"StartX": -2e6})"), {"field 'StartX'", "out of range"}},
        {object(R"("TrackBuilder", "fields": {"Segments": [{"kind": "hills", "count": 1000000000}]})"),
         {"field 'Segments'", "count", "out of range"}},
        {object(R"("MeshRenderer", "fields": {"shapes": [{"kind": "disc", "segments": 100000000}]})"),
         {"MeshRenderer', field 'shapes'", "segments", "out of range"}},
        {object(R"("EdgeCollider", "fields": {"points": [[0, 0], [1e30, 0]]})"), {"field 'points'", "out of range"}},
        {object(R"("Text", "fields": {"fontSize": 100000})"), {"field 'fontSize'", "out of range"}},
        {object(R"("MudZone", "fields": {"Height": 1e39})"), {"field 'Height'", "too large"}},
        {R"({"objects": [{"name": "Thing", "position": [1e39, 0, 0]}]})", {"field 'position'", "out of range"}},
        {R"({"objects": [{"name": "Thing", "position": [0, 5e6, 0]}]})", {"field 'position'", "out of range"}},
        {R"({"objects": [{"name": "Thing", "scale": [1, 1e300, 1]}]})", {"field 'scale'", "out of range"}},
    };
    for (const Case& c : cases) {
        data.Scene("Bad", c.json);
        // Every case reuses the name "Bad", so without this call a later case could be answered
        // from an earlier file.
        world.loader().SetDataDir(data.path()); // forget cached files
        std::string error;
        EXPECT_FALSE(world.LoadSceneNow("Bad", &error)) << c.json;
        EXPECT_NE(error.find("Bad.json: object 'Thing'"), std::string::npos) << error;
        for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' missing in: " << error;
    }

    // The bounds themselves are allowed.
    data.Scene("Edge", R"({"objects": [{"name": "Track", "position": [-1e6, 0, 0], "components": [
        {"type": "TrackBuilder", "fields": {"PropDensity": 8, "Step": 0.05, "Segments": [{"kind": "flat", "length": 30}]}},
        {"type": "MeshRenderer", "fields": {"shapes": [{"kind": "disc", "segments": 256}]}}]}]})");
    world.loader().SetDataDir(data.path());
    std::string error;
    EXPECT_TRUE(world.LoadSceneNow("Edge", &error)) << error;
}
