#include <gtest/gtest.h>

#include <string>

#include "core/OptionalReceivers.h"
#include "platform/Links.h"
#include "platform/Reflect.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "tests/core/TestSupport.h"

namespace {

// A partner reached only by name.
class LinkTarget : public eng::Component {
public:
    int hits = 0;
    int level = 0;
    void Hit() { ++hits; }
};

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

} // namespace

CREST_COMPONENT(LinkTarget) {
    t.Field("level", &LinkTarget::level);
    t.Op("Hit", &LinkTarget::Hit);
}

TEST(Links, ReachesARegisteredPartnerByName) {
    eng::World world;
    eng::GameObject& o = world.CreateObject("Target");
    auto& target = o.AddComponent<LinkTarget>();
    EXPECT_EQ(eng::Links::On(&o, "LinkTarget"), &target);
    EXPECT_EQ(eng::Links::CallAll(world, "LinkTarget", "Hit"), 1);
    EXPECT_TRUE(eng::Links::Call(world, "LinkTarget", "Hit"));
    EXPECT_TRUE(eng::Links::Set(&target, "level", 4));
    EXPECT_EQ(target.hits, 2);
    EXPECT_EQ(target.level, 4);
}

// Which misses are told: once per name, never for a partner the scene merely
// lacks, never for a name declared optional.
TEST(Links, LogsTheFirstMissOfEachUnknownName) {
    coretest::TempDir dir;
    eng::Links::ResetWarnings();
    eng::Links::DeclareOptional({"LinksTestLater", "LinkTarget.Later"});
    eng::World world;
    eng::GameObject& o = world.CreateObject("Target");
    auto& target = o.AddComponent<LinkTarget>();
    struct Case {
        const char* what;
        bool (*run)(eng::World&, eng::GameObject&, LinkTarget&);
        const char* warning; // nullptr: quiet
    } cases[] = {
        {"a registered type the scene lacks",
         [](eng::World&, eng::GameObject&, LinkTarget&) {
             eng::World empty;
             return eng::Links::Call(empty, "LinkTarget", "Hit");
         },
         nullptr},
        {"an unregistered type", [](eng::World& w, eng::GameObject&, LinkTarget&) { return eng::Links::Call(w, "LinksTestNowhere", "Go"); },
         "no component type 'LinksTestNowhere' is registered"},
        {"an unregistered type looked up on an object",
         [](eng::World&, eng::GameObject& o, LinkTarget&) { return eng::Links::InTree(&o, "LinksTestAbsent") != nullptr; },
         "no component type 'LinksTestAbsent' is registered"},
        {"an operation the type lacks", [](eng::World& w, eng::GameObject&, LinkTarget&) { return eng::Links::CallAll(w, "LinkTarget", "Miss") > 0; },
         "LinkTarget has no operation 'Miss'"},
        {"a field the type lacks", [](eng::World&, eng::GameObject&, LinkTarget& t) { return eng::Links::Set(&t, "speed", 1.0f); },
         "LinkTarget has no field 'speed'"},
        {"an optional type", [](eng::World& w, eng::GameObject&, LinkTarget&) { return eng::Links::Call(w, "LinksTestLater", "Go"); },
         nullptr},
        {"an optional member of a known type",
         [](eng::World& w, eng::GameObject&, LinkTarget&) { return eng::Links::Call(w, "LinkTarget", "Later"); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text;
        {
            coretest::LogCapture log(dir.path());
            for (int i = 0; i < 3; ++i) EXPECT_FALSE(c.run(world, o, target));
            text = log.Text();
        }
        EXPECT_EQ(Count(text, std::string(eng::Links::kWarning)), c.warning ? 1 : 0) << text;
        if (c.warning) {
            EXPECT_NE(text.find(c.warning), std::string::npos) << text;
        }
    }
    EXPECT_EQ(target.hits, 0);
}

// The optional table names only receivers that no feature builds yet: once one
// is registered, its callers should call it directly and it leaves the table.
TEST(Links, OptionalReceiversAreRegisteredNowhere) {
    for (std::string_view name : core::kOptionalReceivers) {
        EXPECT_EQ(eng::Registry::Instance().Find(name), nullptr) << name;
        EXPECT_TRUE(eng::Links::IsOptional(name)) << name;
    }
}
