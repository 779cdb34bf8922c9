#include <SDL_events.h>

#include <cmath>
#include <limits>

#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/Utf8.h"
#include "tests/ui/UiFixture.h"

namespace {

using eng::Vec2;

struct SliderUi {
    eng::Slider* slider;
    eng::UIRect* fill;
    eng::UIRect* handle;
};

SliderUi MakeSlider(UiTest& t, eng::World& world, eng::GameObject& canvas) {
    (void)t;
    eng::GameObject& o = world.CreateObject("Slider", &canvas.transform());
    o.AddComponent<eng::UIRect>().Place({.5f, .5f}, {400, 40});
    o.AddComponent<eng::UIImage>();
    eng::GameObject& fill = world.CreateObject("Fill", &o.transform());
    auto& fr = fill.AddComponent<eng::UIRect>();
    fr.Stretch();
    fill.AddComponent<eng::UIImage>().raycastTarget = false;
    eng::GameObject& handle = world.CreateObject("Handle", &o.transform());
    auto& hr = handle.AddComponent<eng::UIRect>();
    hr.Place({0, .5f}, {40, 40});
    auto& s = o.AddComponent<eng::Slider>();
    s.fillRect = &fr;
    s.handleRect = &hr;
    return {&s, &fr, &hr};
}

TEST_F(UiTest, SliderClampsAndRoundsToWholeNumbers) {
    eng::GameObject& canvas = MakeCanvas();
    SliderUi s = MakeSlider(*this, world, canvas);
    s.slider->minValue = 0;
    s.slider->maxValue = 2;
    s.slider->wholeNumbers = true;
    std::vector<float> seen;
    s.slider->onValueChanged.AddListener([&](const float& v) { seen.push_back(v); });
    struct Case {
        float set, want;
    } cases[] = {{1.4f, 1}, {1.6f, 2}, {-3, 0}, {9, 2}, {std::numeric_limits<float>::quiet_NaN(), 0}, {0.2f, 0}};
    for (const Case& c : cases) {
        s.slider->SetValue(c.set);
        EXPECT_EQ(s.slider->value, c.want) << c.set;
    }
    // Only changes are reported (the last one left it where it was).
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 0, 2, 0}));

    s.slider->wholeNumbers = false;
    s.slider->value = 5;  // silent, clamped when laid out
    ui.Layout();
    EXPECT_EQ(s.slider->value, 2);
    EXPECT_EQ(s.fill->anchorMax.x, 1.0f);
    EXPECT_EQ(s.handle->anchorMin.x, 1.0f);
}

TEST_F(UiTest, SliderFollowsThePointer) {
    eng::GameObject& canvas = MakeCanvas();
    SliderUi s = MakeSlider(*this, world, canvas);
    s.slider->maxValue = 10;
    float last = -1;
    s.slider->onValueChanged.AddListener([&](const float& v) { last = v; });
    Down({440 + 100, 360});  // a quarter of the way along 400 units from x = 440
    EXPECT_NEAR(s.slider->value, 2.5f, 1e-4f);
    Move({440 + 300, 360});
    EXPECT_NEAR(last, 7.5f, 1e-4f);
    Move({2000, 360});
    EXPECT_EQ(s.slider->value, 10.0f);
    Up({2000, 360});
    ui.Layout();
    EXPECT_EQ(s.fill->anchorMax.x, 1.0f);
}

TEST_F(UiTest, TogglesInAGroupBehaveLikeRadioButtons) {
    eng::GameObject& canvas = MakeCanvas();
    auto& group = canvas.AddComponent<eng::ToggleGroup>();
    eng::Toggle* t[3];
    for (int i = 0; i < 3; ++i) {
        eng::GameObject& o = MakeImage("T" + std::to_string(i), canvas, {.5f, .5f}, {100, 50}, {float(i) * 150, 0});
        eng::GameObject& check = MakeImage("Check", o, {.5f, .5f}, {20, 20});
        t[i] = &o.AddComponent<eng::Toggle>();
        t[i]->isOn = i == 0;
        t[i]->graphic = check.GetComponent<eng::UIImage>();
        t[i]->group = &group;
        o.SetActive(false);  // registers with the group when enabled again
        o.SetActive(true);
    }
    int changes = 0;
    t[1]->onValueChanged.AddListener([&](const bool&) { ++changes; });
    Tap(Centre(t[1]->gameObject()));
    EXPECT_TRUE(t[1]->isOn);
    EXPECT_FALSE(t[0]->isOn);
    EXPECT_FALSE(t[0]->graphic->enabled());
    EXPECT_TRUE(t[1]->graphic->enabled());
    // The one that is on cannot be clicked off in a group without switch-off.
    Tap(Centre(t[1]->gameObject()));
    EXPECT_TRUE(t[1]->isOn);
    EXPECT_EQ(changes, 1);
    std::string error;
    EXPECT_TRUE(ui.Click(t[2]->gameObject(), error)) << error;
    EXPECT_TRUE(t[2]->isOn);
    EXPECT_FALSE(t[1]->isOn);
    EXPECT_EQ(group.ActiveToggle(), t[2]);
}

TEST(Utf8, CountsCodePointsAndDropsBrokenBytes) {
    EXPECT_EQ(eng::utf8::Length("Привет"), 6u);
    EXPECT_EQ(eng::utf8::Prefix("Привет", 2), "Пр");
    EXPECT_EQ(eng::utf8::Sanitise("a\xff\xc0\x80" "b\n\tЖ\xe2\x82"), "abЖ");
    EXPECT_EQ(eng::utf8::Length("\xff\xfe"), 2u);
}

class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        eng::GameObject& canvas = MakeCanvas();
        eng::GameObject& o = MakeImage("Name", canvas, {.5f, .5f}, {400, 60});
        eng::GameObject& label = MakeRect("Text", o, {.5f, .5f}, {380, 50});
        text = &label.AddComponent<eng::Text>();
        eng::GameObject& hint = MakeRect("Placeholder", o, {.5f, .5f}, {380, 50});
        placeholder = &hint.AddComponent<eng::Text>();
        placeholder->text = "Your name";
        field = &o.AddComponent<eng::InputField>();
        field->textComponent = text;
        field->placeholder = placeholder;
        field->characterLimit = 5;
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    }
    void Type(const std::string& s) {
        input.InjectText(s);
        Frame();
    }
    eng::InputField* field = nullptr;
    eng::Text* text = nullptr;
    eng::Text* placeholder = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, LimitCountsCodePointsOfCyrillicInput) {
    Tap(Centre(field->gameObject()));
    ASSERT_TRUE(field->isFocused());
    Type("Привет");
    EXPECT_EQ(field->text, "Приве");  // five letters, ten bytes
    Type("x");
    EXPECT_EQ(field->text, "Приве");
    SDL_Event bs{};
    bs.type = SDL_KEYDOWN;
    bs.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    input.HandleEvent(bs);
    Frame();
    EXPECT_EQ(field->text, "Прив");
    EXPECT_EQ(text->text, "Прив");
    EXPECT_FALSE(placeholder->enabled());
    Type("ёЁ");
    EXPECT_EQ(field->text, "Привё");
    EXPECT_EQ(eng::utf8::Length(field->text), 5u);

    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.keysym.scancode = SDL_SCANCODE_RETURN;
    input.HandleEvent(enter);
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Привё"}));
}

TEST_F(InputFieldTest, SetTextCleansAndCutsAndPressingElsewhereEndsTheEdit) {
    field->SetText("Ab\ncdefgh");
    EXPECT_EQ(field->text, "Abcde");
    field->SetText("");
    ui.Layout();
    EXPECT_TRUE(placeholder->enabled());
    Tap(Centre(field->gameObject()));
    ASSERT_TRUE(field->isFocused());
    Tap({5, 5});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 1u);
    // Typing while not focused goes nowhere.
    Type("zz");
    EXPECT_EQ(field->text, "");
}

} // namespace
