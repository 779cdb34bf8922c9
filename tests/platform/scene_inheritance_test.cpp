#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Reflect.h"
#include "platform/SceneExpander.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "tests/platform/TestScenes.h"

using nlohmann::json;

namespace {

// A component with a number, a text and a reference, to see which values and
// which objects a merged file ends up with.
class Heir : public eng::Component {
  public:
    int count = 0;
    std::string label;
    eng::GameObject* other = nullptr;
};

} // namespace

CREST_COMPONENT(Heir) {
    t.Field("count", &Heir::count);
    t.Field("label", &Heir::label);
    t.Field("other", &Heir::other);
}

namespace {

json Parse(const std::string& text) {
    json j = json::parse(text, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << text;
    return j;
}

json ReadFile(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    json j = json::parse(in, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << path;
    return j;
}

// The first differences as a JSON patch, to say where two documents part.
std::string FirstDifferences(const json& expected, const json& actual) {
    json patch = json::diff(expected, actual);
    std::string out;
    for (size_t i = 0; i < patch.size() && i < 8; ++i)
        out += patch[i].dump() + "\n";
    return out;
}

const std::string kFixtures = std::string(CRESTLINE_DATA_DIR) + "/../tests/platform/fixtures/";

class SceneInheritance : public ::testing::Test {
  protected:
    void SetUp() override { world.loader().SetDataDir(data.path()); }

    // The merged template without its origin notes, or the error.
    json Expanded(const std::string& name, std::string* error = nullptr) {
        world.loader().SetDataDir(data.path()); // forget cached files
        std::string err;
        const json* doc = world.loader().ExpandedTemplate(name, err);
        if (error) *error = err;
        if (!doc) return json();
        json copy = *doc;
        eng::SceneExpander::StripOrigins(copy);
        return copy;
    }

    testing_support::DataDir data;
    eng::World world;
};

// The merge rules, each against the document a person would have written out
// in full.
TEST_F(SceneInheritance, MergedDocumentsFollowTheRules) {
    data.Template("Base", R"({"name": "Base", "tag": "T", "layer": 3,
        "components": [
            {"type": "Heir", "fields": {"count": 1, "label": "a"}},
            {"type": "Heir", "fields": {"count": 2, "label": "b"}},
            {"type": "Rigidbody", "fields": {"mass": 5, "centerOfMass": [0, 1, 2], "material": {"friction": 1, "bounce": 2}}}
        ],
        "children": [
            {"name": "A", "position": [1, 0, 0], "components": [{"type": "Heir", "fields": {"count": 10}}],
             "children": [{"name": "A1"}, {"name": "A2"}]},
            {"name": "B"},
            {"name": "C", "active": false}
        ]})");
    struct Case {
        const char* what;
        const char* derived;
        const char* expected;
    } cases[] = {
        {"object keys override, everything else is inherited", R"({"base": "Base", "name": "D", "layer": 4})",
         R"({"name": "D", "tag": "T", "layer": 4,
             "components": [{"type": "Heir", "fields": {"count": 1, "label": "a"}},
                            {"type": "Heir", "fields": {"count": 2, "label": "b"}},
                            {"type": "Rigidbody", "fields": {"mass": 5, "centerOfMass": [0, 1, 2], "material": {"friction": 1, "bounce": 2}}}],
             "children": [{"name": "A", "position": [1, 0, 0], "components": [{"type": "Heir", "fields": {"count": 10}}],
                           "children": [{"name": "A1"}, {"name": "A2"}]},
                          {"name": "B"}, {"name": "C", "active": false}]})"},
        {"fields override one by one, struct members merge, lists are replaced whole",
         R"({"base": "Base", "components": [
               {"type": "Heir", "fields": {"label": "z"}},
               {"type": "Rigidbody", "enabled": false, "fields": {"centerOfMass": [9, 9, 9], "material": {"bounce": 7}}}]})",
         R"({"name": "Base", "tag": "T", "layer": 3,
             "components": [{"type": "Heir", "fields": {"count": 1, "label": "z"}},
                            {"type": "Heir", "fields": {"count": 2, "label": "b"}},
                            {"type": "Rigidbody", "enabled": false, "fields": {"mass": 5, "centerOfMass": [9, 9, 9], "material": {"friction": 1, "bounce": 7}}}],
             "children": [{"name": "A", "position": [1, 0, 0], "components": [{"type": "Heir", "fields": {"count": 10}}],
                           "children": [{"name": "A1"}, {"name": "A2"}]},
                          {"name": "B"}, {"name": "C", "active": false}]})"},
        {"a repeated type is picked by index; removed ones go, added ones come last",
         R"({"base": "Base", "components": [
               {"type": "Heir", "index": 1, "fields": {"count": 20}},
               {"type": "Heir", "index": 0, "remove": true},
               {"type": "Heir", "add": true, "fields": {"count": 30}}]})",
         R"({"name": "Base", "tag": "T", "layer": 3,
             "components": [{"type": "Heir", "fields": {"count": 20, "label": "b"}},
                            {"type": "Rigidbody", "fields": {"mass": 5, "centerOfMass": [0, 1, 2], "material": {"friction": 1, "bounce": 2}}},
                            {"type": "Heir", "fields": {"count": 30}}],
             "children": [{"name": "A", "position": [1, 0, 0], "components": [{"type": "Heir", "fields": {"count": 10}}],
                           "children": [{"name": "A1"}, {"name": "A2"}]},
                          {"name": "B"}, {"name": "C", "active": false}]})"},
        {"children are found by name at any depth, removed, or added at the end",
         R"({"base": "Base", "children": [
               {"name": "A", "active": false, "components": [{"type": "Heir", "fields": {"label": "x"}}],
                "children": [{"name": "A1", "remove": true}, {"name": "A3", "add": true, "tag": "new"}]},
               {"name": "B", "remove": true},
               {"name": "E", "add": true}]})",
         R"({"name": "Base", "tag": "T", "layer": 3,
             "components": [{"type": "Heir", "fields": {"count": 1, "label": "a"}},
                            {"type": "Heir", "fields": {"count": 2, "label": "b"}},
                            {"type": "Rigidbody", "fields": {"mass": 5, "centerOfMass": [0, 1, 2], "material": {"friction": 1, "bounce": 2}}}],
             "children": [{"name": "A", "active": false, "position": [1, 0, 0],
                           "components": [{"type": "Heir", "fields": {"count": 10, "label": "x"}}],
                           "children": [{"name": "A2"}, {"name": "A3", "tag": "new"}]},
                          {"name": "C", "active": false}, {"name": "E"}]})"},
    };
    for (const Case& c : cases) {
        data.Template("Derived", c.derived);
        std::string error;
        json got = Expanded("Derived", &error);
        EXPECT_TRUE(error.empty()) << c.what << ": " << error;
        json want = Parse(c.expected);
        EXPECT_EQ(got, want) << c.what << "\n" << FirstDifferences(want, got);
    }
}

TEST_F(SceneInheritance, BasesChainAndFillTheirPlaceholders) {
    data.Template(
        "Row",
        R"({"name": "Row${n}", "components": [{"type": "Heir", "fields": {"count": "${n}", "label": "row ${n} of ${list}"}}],
        "children": [{"name": "Icon${n}", "components": [{"type": "Heir", "fields": {"other": "Row${n}"}}]}]})");
    data.Template("Panel", R"({"name": "Panel", "children": [
        {"base": "Row", "with": {"n": 0, "list": "shop"}},
        {"base": "Row", "with": {"n": 1, "list": "shop"}, "children": [{"name": "Icon1", "tag": "last"}]}]})");
    data.Template("BigPanel", R"({"base": "Panel", "name": "BigPanel", "children": [{"name": "Row0", "layer": 2}]})");
    json want = Parse(R"({"name": "BigPanel", "children": [
        {"name": "Row0", "layer": 2, "components": [{"type": "Heir", "fields": {"count": 0, "label": "row 0 of shop"}}],
         "children": [{"name": "Icon0", "components": [{"type": "Heir", "fields": {"other": "Row0"}}]}]},
        {"name": "Row1", "components": [{"type": "Heir", "fields": {"count": 1, "label": "row 1 of shop"}}],
         "children": [{"name": "Icon1", "tag": "last", "components": [{"type": "Heir", "fields": {"other": "Row1"}}]}]}]})");
    std::string error;
    json got = Expanded("BigPanel", &error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(got, want) << FirstDifferences(want, got);
}

// A base merged into a scene becomes part of the scene: its objects answer the
// scene's references, and the scene's references reach into it.
TEST_F(SceneInheritance, AnInlinedBaseIsPartOfTheFileThatNamesIt) {
    data.Template("Panel", R"({"name": "Panel", "children": [
        {"name": "Knob", "components": [{"type": "Heir", "fields": {"other": "Lamp"}}]}]})");
    data.Scene("S", R"({"objects": [
        {"name": "Lamp", "components": [{"type": "Heir", "fields": {"other": "Knob"}}]},
        {"base": "Panel", "children": [{"name": "Knob", "components": [{"type": "Heir", "fields": {"count": 4}}]}]}]})");
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("S", &error)) << error;
    eng::GameObject* lamp = world.Find("Lamp");
    eng::GameObject* knob = world.Find("Knob");
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(lamp->GetComponent<Heir>()->other, knob);
    EXPECT_EQ(knob->GetComponent<Heir>()->other, lamp);
    EXPECT_EQ(knob->GetComponent<Heir>()->count, 4);
    EXPECT_EQ(knob->transform().parent(), &world.Find("Panel")->transform());
}

// A broken base stops the load, naming the file to open, the object, the
// component and the field, and nothing of it goes live.
TEST_F(SceneInheritance, BrokenBasesStopTheLoadAndSayWhere) {
    data.Template("Base", R"({"name": "Base", "components": [{"type": "Heir", "fields": {"count": 1}}],
        "children": [{"name": "A"}, {"name": "Twin"}, {"name": "Twin"}]})");
    data.Template("Loop1", R"({"base": "Loop2", "name": "L"})");
    data.Template("Loop2", R"({"base": "Loop1"})");
    data.Template("Typo", R"({"name": "Typo", "components": [{"type": "Heir", "fields": {"cout": 1}}]})");
    data.Template("Holes", R"({"name": "Row${n}"})");
    struct Case {
        const char* derived;
        std::vector<std::string> mentions;
    } cases[] = {
        {R"({"base": "Absent", "name": "D"})",
         {"Derived.json", "object 'D'", "field 'base'", "Absent.json", "cannot open"}},
        {R"({"base": "Loop1", "name": "D"})",
         {"Derived.json", "field 'base'", "inherits from itself", "Loop1 -> Loop2 -> Loop1"}},
        {R"({"base": "Derived", "name": "D"})", {"Derived.json", "inherits from itself"}},
        {R"({"base": "Base", "children": [{"name": "Ghost", "layer": 1}]})",
         {"Derived.json", "object 'Base/Ghost'", "field 'name'", "no object of this name"}},
        {R"({"base": "Base", "children": [{"name": "Twin", "layer": 1}]})",
         {"object 'Base/Twin'", "2 objects of this name"}},
        {R"({"base": "Base", "children": [{"name": "Ghost", "remove": true}]})",
         {"object 'Base/Ghost'", "no object of this name"}},
        {R"({"base": "Base", "children": [{"name": "A", "remove": true, "layer": 1}]})",
         {"object 'Base/A'", "field 'layer'", "removed object"}},
        {R"({"base": "Base", "children": [{"name": "A", "base": "Base"}]})",
         {"object 'Base/A'", "field 'base'", "new object"}},
        {R"({"base": "Base", "components": [{"type": "Rigidbody", "fields": {"mass": 1}}]})",
         {"object 'Base'", "component 'Rigidbody'", "field 'type'", "no component of this type"}},
        {R"({"base": "Base", "components": [{"type": "Heir", "index": 1, "fields": {"count": 2}}]})",
         {"component 'Heir'", "field 'index'", "has 1 component of this type"}},
        {R"({"base": "Base", "components": [{"type": "Heir", "index": -1}]})",
         {"component 'Heir'", "field 'index'", "whole number"}},
        {R"({"base": "Base", "components": [{"type": "Heir", "add": true, "remove": true}]})",
         {"component 'Heir'", "field 'add'"}},
        {R"({"base": "Base", "components": [{"type": "Heir", "feilds": {}}]})",
         {"component 'Heir'", "field 'feilds'", "unknown field"}},
        {R"({"base": 7})", {"Derived.json", "field 'base'", "template name"}},
        {R"({"base": "../Base"})", {"Derived.json", "field 'base'", "bad template name"}},
        {R"({"base": "Holes", "with": {"m": "0"}})",
         {"Derived.json", "field 'base'", "Holes.json", "no value for 'n'"}},
        {R"({"base": "Holes", "with": {"n": "0", "m": "1"}})", {"Holes.json", "'${m}'"}},
        {R"({"base": "Holes", "with": {"n": [1]}})", {"Holes.json", "'n' inside a longer text"}},
        {R"({"base": "Holes"})", {"Derived.json", "field 'base'", "Holes.json", "\"Row${n}\" needs a value"}},
        // Field errors are found when the merged objects are built; they name
        // the file that holds the bad value.
        {R"({"base": "Base", "name": "D", "components": [{"type": "Heir", "fields": {"label": 5}}]})",
         {"Derived.json", "object 'D'", "component 'Heir'", "field 'label'"}},
        {R"({"base": "Typo", "name": "D"})",
         {"Typo.json", "object 'D'", "component 'Heir'", "field 'cout'", "unknown field"}},
        {R"({"base": "Base", "name": "D", "children": [{"name": "A", "add": false, "colour": 1}]})",
         {"Derived.json", "object 'D/A'", "field 'colour'", "unknown field"}},
    };
    for (const Case& c : cases) {
        data.Template("Derived", c.derived);
        world.loader().SetDataDir(data.path()); // forget cached files
        std::vector<std::unique_ptr<eng::GameObject>> out;
        std::string error;
        EXPECT_EQ(world.loader().BuildTemplate("Derived", out, error), nullptr) << c.derived;
        EXPECT_TRUE(out.empty()) << c.derived;
        for (const std::string& m : c.mentions)
            EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' missing in: " << error;
    }
}

// Ten uses of a base that uses another base ten times, five deep, would be a
// hundred thousand objects from six small files.
TEST_F(SceneInheritance, BasesUsedOverAndOverStopAtALimit) {
    data.Template("Level0", R"({"name": "Leaf"})");
    for (int i = 1; i <= 6; ++i) {
        std::string kids;
        for (int k = 0; k < 10; ++k)
            kids += std::string(k ? ", " : "") + "{\"base\": \"Level" + std::to_string(i - 1) + "\"}";
        data.Template("Level" + std::to_string(i), "{\"name\": \"L\", \"children\": [" + kids + "]}");
    }
    std::string error;
    EXPECT_FALSE(Expanded("Level4", &error).is_null()) << error; // 11111 objects are fine
    EXPECT_TRUE(Expanded("Level6", &error).is_null());
    EXPECT_NE(error.find("more than 100000 objects"), std::string::npos) << error;
}

// The cars and the ghost set were written out in full before they shared
// bases; merged, each must still be exactly what it was. A deliberate change
// renews the fixture, e.g.
//   build/tools/crestline-expand template cars/Car3 > tests/platform/fixtures/cars/Car3.json
TEST(ShippedInheritance, EveryCarAndTheGhostsMergeToWhatTheyWere) {
    eng::World world;
    for (const char* car : {"cars/Car0", "cars/Car1", "cars/Car2", "cars/Car3", "cars/Car4", "cars/Car5", "cars/Car6",
                            "cars/TutorialCar", "ghosts/GhostSet"}) {
        std::string error;
        const json* doc = world.loader().ExpandedTemplate(car, error);
        ASSERT_NE(doc, nullptr) << error;
        json merged = *doc;
        eng::SceneExpander::StripOrigins(merged);
        json before = ReadFile(kFixtures + car + ".json");
        EXPECT_TRUE(merged == before) << car << "\n" << FirstDifferences(before, merged);

        std::vector<std::unique_ptr<eng::GameObject>> out;
        EXPECT_NE(world.loader().BuildTemplate(car, out, error), nullptr) << error;
    }
}

// The garage scene was one generated file before it was split by panel; the
// panels merged back must give the same scene. A deliberate change to the
// garage changes fixtures/MainMenu.json with it:
//   build/tools/crestline-expand scene MainMenu > tests/platform/fixtures/MainMenu.json
TEST(ShippedInheritance, TheGarageMergesToTheSceneItWas) {
    eng::World world;
    std::string error;
    const json* doc = world.loader().ExpandedScene("MainMenu", error);
    ASSERT_NE(doc, nullptr) << error;
    json merged = *doc;
    eng::SceneExpander::StripOrigins(merged);
    json before = ReadFile(kFixtures + "MainMenu.json");
    EXPECT_TRUE(merged == before) << FirstDifferences(before, merged);
}

} // namespace
