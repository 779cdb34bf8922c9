/*
 * Checks the world's frame loop, coroutines, object searches, scene loading and messages through
 * small components that write down what is done to them. A test builds objects in code or from
 * JSON written to a temporary data directory, advances time by calling Frame with a chosen length,
 * and compares the recorded events or the state found afterwards. The event list is global and
 * shared by the probes, so tests empty it just before the step they want to look at. Destruction
 * and LoadScene take effect at the end of a frame, which is why many checks come in pairs around a
 * Frame call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Reflect.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "tests/platform/TestScenes.h"

namespace {

std::vector<std::string> g_events; // what the probes saw, in order

// Records every life-cycle call it receives.
class Probe : public eng::Component {
public:
    // Prefix of each recorded event. AddComponent runs Awake and OnEnable before it returns, so a
    // probe made in code records those two under "p", whatever label it is given afterwards.
    std::string label = "p";
    // Counted whether or not logFrames is set, so long runs can check the number of steps without
    // filling the event list.
    int fixedSteps = 0;
    void Awake() override { g_events.push_back(label + ".Awake"); }
    void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
    void Start() override { g_events.push_back(label + ".Start"); }
    void Update() override {
        if (logFrames) g_events.push_back(label + ".Update");
    }
    void FixedUpdate() override {
        ++fixedSteps;
        if (logFrames) g_events.push_back(label + ".FixedUpdate");
    }
    void LateUpdate() override {
        if (logFrames) g_events.push_back(label + ".LateUpdate");
    }
    void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
    void Ping() { g_events.push_back(label + ".Ping"); }
    void Say(std::string what) { g_events.push_back(label + ".Say " + what); }
    // Gates only the three per-frame callbacks; Awake, Start, the enable and disable pair and
    // OnDestroy are recorded regardless.
    bool logFrames = false;
    int count = 0;
    float speed = 0;
    // A scene file gives this as an object name, and the load turns it into a pointer; a name that
    // matches nothing fails the load.
    eng::GameObject* other = nullptr;
    eng::Event onPing;
};

// Has only a late callback; its update and physics step are the plain ones.
class LateOnly : public eng::Component {
public:
    void LateUpdate() override { g_events.push_back("late.LateUpdate"); }
};

// Keeps itself alive across scene loads; a second copy removes itself.
class Keeper : public eng::Component {
public:
    int value = 0;
    // The check has to sit in Awake, so that a copy arriving with a repeated scene load meets the
    // instance that is already there and gives way to it.
    void Awake() override { gameObject().world().KeepFirstInstance(*this); }
};

} // namespace

// These strings are the names scene files must use: a key such as "sped" that is not registered
// stops the load. The two operations are reached by name as well, both from event bindings in a
// scene and through SendMessage. Members left out here, such as logFrames, can be set from code
// only.
CREST_COMPONENT(Probe) {
    t.Field("label", &Probe::label);
    t.Field("count", &Probe::count);
    t.Field("speed", &Probe::speed);
    t.Field("other", &Probe::other);
    t.Field("onPing", &Probe::onPing);
    t.Op("Ping", &Probe::Ping);
    t.Op("Say", &Probe::Say);
}
CREST_COMPONENT(Keeper) { t.Field("value", &Keeper::value); }

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list outlives each fixture, so events of the previous test would otherwise leak into
        // this one.
        g_events.clear();
        world.loader().SetDataDir(data.path());
    }
    // Declared before the world, so it is destroyed after it and the directory object outlives the
    // world that was pointed at it.
    testing_support::DataDir data;
    eng::World world;
};

TEST_F(WorldTest, LifeCycleRunsInOrder) {
    auto& o = world.CreateObject("A");
    auto& p = o.AddComponent<Probe>();
    p.logFrames = true;
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    g_events.clear();
    // 1/60 s frames against 0.02 s steps: the first frame has no step, the second one.
    world.Frame(1.0f / 60);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate"}));
    g_events.clear();
    // Two frames add up to about 0.033 s, enough for one step of 0.02 s, with about 0.013 s
    // carried over.
    world.Frame(1.0f / 60);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    g_events.clear();
    p.logFrames = false;
    o.SetActive(false);
    // The object is already inactive, so OnDisable has been recorded once and must not come again;
    // OnDestroy waits for the end of the next frame.
    world.Destroy(o);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.OnDisable"}));
    world.Frame(1.0f / 60);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
    EXPECT_EQ(world.Find("A"), nullptr);
}

TEST_F(WorldTest, PhasesKeepTheirOrderWhenComponentsLackACallbackOrComeBack) {
    auto probe = [&](const char* name) -> Probe& {
        auto& p = world.CreateObject(name).AddComponent<Probe>();
        p.label = name;
        p.logFrames = true;
        return p;
    };
    Probe& a = probe("a");
    world.CreateObject("L").AddComponent<LateOnly>();
    probe("c");
    const float step = eng::Time::fixedDeltaTime; // one physics step in every frame
    world.Frame(step);
    const std::vector<std::string> frame = {"a.FixedUpdate", "c.FixedUpdate", "a.Update",    "c.Update",
                                            "a.LateUpdate",  "late.LateUpdate", "c.LateUpdate"};
    // Only the last seven entries are compared, because the list still starts with the Awake,
    // OnEnable and Start calls of both probes. That also requires both Start calls to come before
    // the first physics step.
    EXPECT_EQ(std::vector<std::string>(g_events.end() - 7, g_events.end()), frame);
    // Later frames, after the plain callbacks were found out, are the same.
    for (int round = 0; round < 2; ++round) {
        g_events.clear();
        world.Frame(step);
        EXPECT_EQ(g_events, frame) << "round " << round;
    }
    // Switched off and on again, a component goes to the end of every phase.
    a.SetEnabled(false);
    // Going off and on moves "a" behind "c" in all three phases, while the late-only component
    // keeps its place ahead of "c".
    a.SetEnabled(true);
    g_events.clear();
    world.Frame(step);
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.FixedUpdate", "a.FixedUpdate", "c.Update", "a.Update",
                                                  "late.LateUpdate", "c.LateUpdate", "a.LateUpdate"}));
}

TEST_F(WorldTest, PhysicsStepsFollowScaledTime) {
    auto& p = world.CreateObject("A").AddComponent<Probe>();
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    // Sixty frames of 1/60 s make one second, and 1 / 0.02 is 50. At scale 0 nothing is added, and
    // at scale 2 the same sixty frames add 100, giving 150.
    EXPECT_EQ(p.fixedSteps, 50); // one second of 0.02 s steps
    world.time().timeScale = 0.0f;
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(p.fixedSteps, 50);
    world.time().timeScale = 2.0f;
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(p.fixedSteps, 150);
}

TEST_F(WorldTest, DisabledComponentIsSkippedAndStartWaits) {
    auto& o = world.CreateObject("A");
    auto& p = o.AddComponent<Probe>();
    // Disabled before its first frame, so Start is still owed. It must neither run while the
    // component is off nor be lost: it follows OnEnable once the component is back.
    p.SetEnabled(false);
    g_events.clear();
    world.Frame(1.0f / 60);
    EXPECT_TRUE(g_events.empty());
    p.SetEnabled(true);
    world.Frame(1.0f / 60);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.OnEnable", "p.Start"}));
}

namespace {
// The log is taken by reference and written after each wait, so the caller's vector must live as
// long as the coroutine can still be resumed.
eng::Routine Sequence(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await eng::WaitForSeconds{1.0f};
    log.push_back("after 1 s");
    co_await eng::WaitForSecondsRealtime{1.0f};
    log.push_back("after 1 real s");
}

eng::Routine Nested(std::vector<std::string>& log) {
    // Awaiting another routine holds this one until the inner one has run to its end, so "outer
    // done" must come last.
    co_await Sequence(log);
    log.push_back("outer done");
}
} // namespace

TEST_F(WorldTest, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    auto& p = world.CreateObject("A").AddComponent<Probe>();
    std::vector<std::string> log;
    p.StartCoroutine(Nested(log));
    // StartCoroutine runs the body straight away up to its first wait, through the nested routine
    // too, so "begin" is there before any frame.
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    world.time().timeScale = 0.0f;
    for (int i = 0; i < 300; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(log.size(), 1u) << "a scaled wait must not end while the game is frozen";
    world.time().timeScale = 1.0f;
    // 61 frames are about 1.017 s, one frame more than the wait needs, so rounding in the summed
    // time cannot leave it just short.
    for (int i = 0; i < 61; ++i) world.Frame(1.0f / 60);
    ASSERT_EQ(log.size(), 2u);
    // The game is frozen again, so the remaining wait can end only by real time.
    world.time().timeScale = 0.0f;
    for (int i = 0; i < 61; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "after 1 s", "after 1 real s", "outer done"}));
}

TEST_F(WorldTest, SequencesStopWithTheirObject) {
    auto& o = world.CreateObject("A");
    auto& p = o.AddComponent<Probe>();
    std::vector<std::string> log;
    p.StartCoroutine(Sequence(log));
    o.SetActive(false);
    // Two seconds of frames, twice the first wait, so a sequence that was still running would have
    // logged its second line.
    for (int i = 0; i < 120; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(log.size(), 1u);
    world.Destroy(o);
    world.Frame(1.0f / 60); // frees the frames without resuming them
}

TEST_F(WorldTest, FindingSkipsInactiveObjects) {
    auto& a = world.CreateObject("A");
    a.tag = "Player";
    auto& child = world.CreateObject("Child", &a.transform());
    child.AddComponent<Probe>();
    EXPECT_EQ(world.Find("Child"), &child);
    EXPECT_EQ(world.FindWithTag("Player"), &a);
    EXPECT_NE(world.FindObjectOfType<Probe>(), nullptr);
    // Only the parent is switched off, yet the child and its probe must vanish from the plain
    // searches as well; the flag of FindObjectOfType and FindIncludingInactive still reach them.
    a.SetActive(false);
    EXPECT_EQ(world.Find("Child"), nullptr);
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Probe>(true), nullptr);
    EXPECT_EQ(world.FindIncludingInactive("Child"), &child);
    // The first call creates the object and the second must return that same component, not a
    // duplicate.
    auto& single = world.FindOrCreate<Keeper>("Single");
    EXPECT_EQ(&world.FindOrCreate<Keeper>("Single"), &single);
}

// Finding by type answers from what it found before until objects or
// components come or go: each of these changes must show in the next answer,
// in the order of the objects and of their components.
TEST_F(WorldTest, FindingByTypeFollowsEveryChange) {
    // Asked three times: the first question after a change looks the plain way.
    auto labels = [&](bool inactive) {
        std::string first;
        for (int ask = 0; ask < 3; ++ask) {
            std::string out;
            // Joining the labels puts both membership and order into one string: "acb" means both
            // probes of A in the order they were added, then the one of B.
            for (Probe* p : world.FindObjectsOfType<Probe>(inactive)) out += p->label;
            if (ask == 0) first = out;
            EXPECT_EQ(out, first) << "asked again";
        }
        return first;
    };
    auto& a = world.CreateObject("A");
    a.AddComponent<Probe>().label = "a";
    EXPECT_EQ(labels(false), "a");
    auto& b = world.CreateObject("B");
    b.AddComponent<Probe>().label = "b";
    EXPECT_EQ(labels(false), "ab") << "a new object";
    a.AddComponent<LateOnly>();
    a.AddComponent<Probe>().label = "c";
    EXPECT_EQ(labels(false), "acb") << "a component added to an object found before";
    b.SetActive(false);
    EXPECT_EQ(labels(false), "ac");
    EXPECT_EQ(labels(true), "acb");
    b.SetActive(true);
    // GetComponent gives the first probe on the object, the one labelled "a", so "cb" is what
    // remains after the frame.
    world.Destroy(*a.GetComponent<Probe>());  // goes at the end of the frame
    EXPECT_EQ(labels(false), "acb");
    world.Frame(0.01f);
    EXPECT_EQ(labels(false), "cb") << "a component gone";
    // Takes its components along, so both the probe "c" and the late-only component must be gone
    // from the answers.
    world.Destroy(a);
    world.Frame(0.01f);
    EXPECT_EQ(labels(true), "b") << "an object gone";
    EXPECT_EQ(world.FindObjectOfType<Probe>()->label, "b");
    EXPECT_EQ(world.FindObjectOfType<LateOnly>(true), nullptr);
}

TEST_F(WorldTest, SceneLoadsKeepPersistentObjectsAndDropSecondCopies) {
    data.Scene("One", R"({"objects": [
        {"name": "Carrier", "components": [{"type": "Keeper", "fields": {"value": 1}}]},
        {"name": "Local", "components": [{"type": "Probe", "fields": {"label": "one", "other": "Carrier"}}]}
    ]})");
    world.SetBuildList({"One"});
    ASSERT_TRUE(world.LoadSceneNow("One"));
    Keeper* first = world.FindObjectOfType<Keeper>();
    ASSERT_NE(first, nullptr);
    // Differs from the 1 in the scene file, so the value found after the reload tells the
    // surviving instance from a freshly loaded one.
    first->value = 42;
    EXPECT_EQ(world.Find("Local")->GetComponent<Probe>()->other, &first->gameObject());

    ASSERT_TRUE(world.LoadScene("One"));
    EXPECT_NE(world.Find("Local"), nullptr) << "a load takes effect at the end of the frame";
    world.Frame(1.0f / 60);
    world.Frame(1.0f / 60);
    // Inactive ones are included, so a second copy that was merely switched off would still be
    // counted.
    auto keepers = world.FindObjectsOfType<Keeper>(true);
    ASSERT_EQ(keepers.size(), 1u);
    EXPECT_EQ(keepers[0], first);
    EXPECT_EQ(keepers[0]->value, 42);
    EXPECT_EQ(world.activeSceneName(), "One");
    EXPECT_EQ(world.activeSceneIndex(), 0);
    // Neither the name nor the index 3 is in the build list of one scene, and the refusal shows in
    // the return value at once instead of at the end of a frame.
    EXPECT_FALSE(world.LoadScene("Missing"));
    EXPECT_FALSE(world.LoadScene(3));
}

TEST_F(WorldTest, TemplatesAndBindings) {
    data.Template("thing", R"({"name": "Thing", "children": [
        {"name": "Part", "components": [{"type": "Probe", "fields": {"label": "part", "count": 7}}]}
    ]})");
    // The button stands before the object its binding names, so targets have to be resolved once
    // all the objects exist. The override changes the count of Part from the template's 7 to 9 for
    // this placement alone.
    data.Scene("S", R"({"objects": [
        {"name": "Button", "components": [{"type": "Probe", "fields": {"label": "btn",
            "onPing": [{"target": "Thing", "component": "Probe", "op": "Say", "arg": "hello"}]}}]},
        {"template": "thing", "name": "Thing", "position": [1, 2, 3],
         "components": [{"type": "Probe", "fields": {"label": "root"}}],
         "overrides": [{"object": "Part", "component": "Probe", "fields": {"count": 9}}]}
    ]})");
    ASSERT_TRUE(world.LoadSceneNow("S"));
    eng::GameObject* thing = world.Find("Thing");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->transform().position(), eng::Vec3(1, 2, 3));
    EXPECT_EQ(world.Find("Part")->GetComponent<Probe>()->count, 9);
    g_events.clear();
    world.Find("Button")->GetComponent<Probe>()->onPing.Invoke();
    // The binding names the object Thing, so the probe on the root answers and the one on its
    // child Part stays silent.
    EXPECT_EQ(g_events, (std::vector<std::string>{"root.Say hello"}));

    eng::GameObject* copy = world.Instantiate("thing", {5, 0, 0}, {0, 90, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->transform().eulerAngles().y, 90.0f, 1e-3f);
    // Looked up below the copy, since the scene already holds another Part. The 7 shows that the
    // override in the scene did not write through to the template.
    EXPECT_EQ(copy->FindChild("Part")->GetComponent<Probe>()->count, 7);
    EXPECT_EQ(world.Instantiate("nope", {}, {}), nullptr);
}

// Every broken file stops the load with the file, the object and the field
// named, and leaves the scene that was there.
TEST_F(WorldTest, BrokenScenesNameFileObjectAndField) {
    // Stands in the world throughout the loop; its survival and the active scene name show that a
    // failed load replaced nothing.
    data.Scene("Good", R"({"objects": [{"name": "Keep", "components": [{"type": "Probe"}]}]})");
    ASSERT_TRUE(world.LoadSceneNow("Good"));
    struct Case {
        const char* json;
        std::vector<std::string> mentions;
    } cases[] = {
        {R"({"objects": [{"name": "Cam", "components": [{"type": "NoSuchThing"}]}]})", {"Cam", "NoSuchThing", "unknown component"}},
        {R"({"objects": [{"name": "Cam", "components": [{"type": "Probe", "fields": {"sped": 1}}]}]})", {"Cam", "Probe", "sped", "unknown field"}},
        {R"({"objects": [{"name": "Cam", "components": [{"type": "Probe", "fields": {"other": "Ghost"}}]}]})", {"Cam", "other", "Ghost"}},
        {R"({"objects": [{"name": "Cam", "components": [{"type": "Probe", "fields": {"count": "many"}}]}]})", {"Cam", "count", "integer"}},
        {R"({"objects": [{"name": "Cam", "components": [{"type": "Probe", "fields": {"onPing": [{"target": "Cam", "component": "Probe", "op": "Nope"}]}}]}]})", {"Cam", "onPing", "Nope"}},
        {R"({"objects": [{"name": "Cam", "colour": 1}]})", {"Cam", "colour"}},
        {R"({"objects": [{"name": "Cam", "template": "absent"}]})", {"Cam", "template", "absent"}},
        {R"({"objects": [{"name": "Cam", )", {"line 1", "broken JSON"}},
    };
    for (const Case& c : cases) {
        data.Scene("Bad", c.json);
        world.loader().SetDataDir(data.path()); // forget cached files
        std::string error;
        EXPECT_FALSE(world.LoadSceneNow("Bad", &error)) << c.json;
        EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
        for (auto& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' missing in: " << error;
        EXPECT_EQ(world.activeSceneName(), "Good");
        EXPECT_NE(world.Find("Keep"), nullptr);
        // The objects of most cases parse well and fail only in a component or field, so this
        // catches a loader that creates objects before it has checked the whole file.
        EXPECT_EQ(world.Find("Cam"), nullptr) << "nothing of a broken scene may go live";
    }
}

TEST_F(WorldTest, MessagesReachEveryReceiverAndSkipTheRest) {
    auto& o = world.CreateObject("Target");
    o.AddComponent<Probe>().label = "a";
    o.AddComponent<Keeper>();
    o.AddComponent<Probe>().label = "b";
    g_events.clear();
    // The result is the number of components that took the message. The Keeper between the two
    // probes has no such operation and is passed over without ending the delivery, so the count is
    // 2.
    EXPECT_EQ(eng::SendMessage(o, "Say", std::string("hi")), 2);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Say hi", "b.Say hi"}));
    // A message nobody knows is not an error; it simply reaches zero receivers.
    EXPECT_EQ(eng::SendMessage(o, "NoSuchMessage"), 0);
}
