#include "platform/Reflect.h"
#include "platform/SceneLoader.h"
#include "platform/anim/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/TestScenes.h"
#include "tests/ui/UiFixture.h"

namespace {

// Receives what the controls of the test scene call.
class UiProbe : public eng::Component {
public:
    int hits = 0;
    std::vector<float> volumes;
    std::vector<bool> flags;
    void Hit() { ++hits; }
    void Volume(float v) { volumes.push_back(v); }
    void Flag(bool b) { flags.push_back(b); }
};

} // namespace

CREST_COMPONENT(UiProbe) {
    t.Op("Hit", &UiProbe::Hit);
    t.Op("Volume", &UiProbe::Volume);
    t.Op("Flag", &UiProbe::Flag);
}

namespace {

const char* kScene = R"({"objects": [
  {"name": "Receiver", "components": [{"type": "UiProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"sortingOrder": 2}}], "children": [
    {"name": "Play", "position": [0, -100, 0], "components": [
      {"type": "UIRect", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [300, 90]}},
      {"type": "UIImage", "fields": {"color": "#34BE6C", "cornerRadius": 45, "shadow": 8}},
      {"type": "Button", "fields": {"disabledColor": [175, 175, 175, 255],
        "onClick": [{"target": "Receiver", "component": "UiProbe", "op": "Hit"}],
        "onDown": [{"target": "Receiver", "component": "UiProbe", "op": "Volume", "arg": 1}],
        "onUp": [{"target": "Receiver", "component": "UiProbe", "op": "Volume", "arg": 0}]}},
      {"type": "Animator", "fields": {"triggers": ["Blink"], "unscaledTime": true}}]},
    {"name": "Volume", "components": [
      {"type": "UIRect", "fields": {"sizeDelta": [400, 40]}},
      {"type": "UIImage"},
      {"type": "Slider", "fields": {"minValue": 0, "maxValue": 2, "wholeNumbers": true, "value": 1,
        "onValueChanged": [{"target": "Receiver", "component": "UiProbe", "op": "Volume"},
                           {"target": "Receiver", "component": "UiProbe", "op": "Volume", "arg": -1}]}}]},
    {"name": "Shadows", "components": [
      {"type": "UIRect"}, {"type": "UIImage"}, {"type": "CanvasGroup", "fields": {"alpha": 0.5}},
      {"type": "Toggle", "fields": {"isOn": false,
        "onValueChanged": [{"target": "Receiver", "component": "UiProbe", "op": "Flag"}]}}]}
  ]}
]})";

class SceneDataTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        world.loader().SetDataDir(data.path());
        std::filesystem::create_directories(data.path() / "anim");
        std::ofstream(data.path() / "anim" / "Blink.json")
            << R"({"duration": 0.5, "tracks": [{"property": "alpha", "keys": [[0, 0], [0.5, 1]]}]})";
        world.SetBuildList({"Menu", "Broken0", "Broken1", "Broken2", "Broken3", "Broken4"});
    }
    testing_support::DataDir data;
};

TEST_F(SceneDataTest, ControlsAndTheirBindingsComeFromSceneData) {
    data.Scene("Menu", kScene);
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("Menu", &error)) << error;
    Frame();
    auto* probe = world.Find("Receiver")->GetComponent<UiProbe>();
    eng::GameObject* play = world.Find("Canvas")->FindChild("Play");
    ASSERT_TRUE(ui.Click(*play, error)) << error;
    EXPECT_EQ(probe->hits, 1);
    EXPECT_EQ(probe->volumes, (std::vector<float>{1, 0}));  // press value, release value

    auto* slider = world.Find("Canvas")->FindChild("Volume")->GetComponent<eng::Slider>();
    probe->volumes.clear();
    slider->SetValue(2.2f);
    EXPECT_EQ(probe->volumes, (std::vector<float>{2, -1}));  // the slider's value, then the fixed argument

    eng::GameObject* shadows = world.Find("Canvas")->FindChild("Shadows");
    ASSERT_TRUE(ui.Click(*shadows, error)) << error;
    EXPECT_EQ(probe->flags, (std::vector<bool>{true}));

    auto* anim = play->GetComponent<eng::Animator>();
    anim->SetTrigger("Blink");
    EXPECT_EQ(play->GetComponent<eng::UIImage>()->color.a, 0);
    EXPECT_EQ(play->GetComponent<eng::UIImage>()->color.r, 0x34);
}

TEST_F(SceneDataTest, MissingClipsAndBadFieldsStopTheLoad) {
    struct Case {
        const char* components;
        const char* reason;
    } cases[] = {
        {R"([{"type": "Animator", "fields": {"triggers": {"FadeIn": "NoSuchClip"}}}])", "NoSuchClip"},
        {R"([{"type": "Animator", "fields": {"bools": {"Open": {"maybe": "Blink"}}}}])", "\"false\" and \"true\""},
        {R"([{"type": "UIImage", "fields": {"fillMethod": "Spiral"}}])", "fillMethod"},
        {R"([{"type": "Text", "fields": {"alignment": "Middle"}}])", "alignment"},
        {R"([{"type": "Slider", "fields": {"onValueChanged": [{"target": "Nobody", "component": "UiProbe", "op": "Volume"}]}}])",
         "Nobody"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        std::string scene = "Broken" + std::to_string(n++);  // files are read once per name
        data.Scene(scene, std::string(R"({"objects": [{"name": "X", "components": )") + c.components + "}]}");
        std::string error;
        EXPECT_FALSE(world.LoadSceneNow(scene, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

} // namespace
