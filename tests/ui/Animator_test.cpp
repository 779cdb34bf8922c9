#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/ui/UiFixture.h"

namespace {

using eng::Animator;

class AnimatorTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas();
        panel = &MakeImage("Panel", *canvas, {.5f, .5f}, {300, 200});
        anim = &panel->AddComponent<Animator>();
        anim->triggers.entries = {{"FadeIn", "FadeIn"}, {"FadeOut", "FadeOut"}, {"MedalShow", "MedalShow"},
                                  {"Selected", "Selected"}, {"Deselected", "Deselected"}};
    }
    eng::GameObject* canvas = nullptr;
    eng::GameObject* panel = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, StockClipsLoad) {
    for (const char* name : {"FadeIn", "FadeOut", "Selected", "Deselected", "MedalShow", "Pulse"}) {
        std::string error;
        auto clip = eng::ClipLibrary::Instance().Get(name, &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_LE(clip->duration, 1.5f) << name;
    }
    // Both fades finish inside the quarter-second waits of the loading overlay.
    EXPECT_LE(eng::ClipLibrary::Instance().Get("FadeIn")->duration, 0.25f);
    EXPECT_LE(eng::ClipLibrary::Instance().Get("FadeOut")->duration, 0.25f);
}

TEST_F(AnimatorTest, FadesGoThroughTheCanvasGroupOrElseTheImage) {
    auto& img = *panel->GetComponent<eng::UIImage>();
    img.color = eng::Color(10, 20, 30, 255);
    anim->SetTrigger("FadeOut");
    EXPECT_EQ(img.color.a, 255);  // first key applied at once
    anim->Advance(0.1f);
    EXPECT_GT(img.color.a, 60);
    EXPECT_LT(img.color.a, 200);
    anim->Advance(0.2f);
    EXPECT_EQ(img.color, eng::Color(10, 20, 30, 0));
    EXPECT_FALSE(anim->isPlaying());

    auto& group = panel->AddComponent<eng::CanvasGroup>();
    anim->SetTrigger("FadeIn");
    EXPECT_EQ(group.alpha, 0.0f);
    for (int i = 0; i < 12; ++i) Frame();  // 0.2 s of frames
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(img.color.a, 0);  // the group took the fade
}

TEST_F(AnimatorTest, ClipsEndOnTheirLastValues) {
    anim->SetTrigger("MedalShow");
    anim->Advance(0.3f);
    EXPECT_GT(panel->transform().localScale.x, 1.0f);  // overshoot on the way
    anim->Advance(1.0f);
    EXPECT_NEAR(panel->transform().localScale.x, 1.0f, 1e-5f);
    EXPECT_NEAR(panel->transform().localScale.y, 1.0f, 1e-5f);
    EXPECT_NEAR(eng::Mathf::WrapAngle180(panel->transform().localEulerAngles().z), 0.0f, 1e-3f);
    EXPECT_EQ(panel->GetComponent<eng::UIImage>()->color.a, 255);

    anim->SetTrigger("Selected");
    anim->Advance(1.0f);
    EXPECT_NEAR(panel->transform().localScale.x, 1.12f, 1e-5f);
    anim->SetTrigger("Deselected");
    anim->Advance(1.0f);
    EXPECT_NEAR(panel->transform().localScale.x, 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, BoolsPlayOnChangeOnly) {
    anim->bools.entries = {{"Open", "FadeOut", "FadeIn"}};
    auto& group = panel->AddComponent<eng::CanvasGroup>();
    anim->SetBool("Open", true);
    EXPECT_EQ(anim->currentClip(), "FadeIn");
    anim->Advance(1.0f);
    anim->SetBool("Open", true);  // unchanged: no restart
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(anim->GetBool("Open"));
    anim->SetBool("Open", false);
    anim->Advance(1.0f);
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(anim->GetBool("Open"));
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileThePauseFreezesTheRest) {
    eng::GameObject& other = MakeImage("Other", *canvas, {.5f, .5f}, {10, 10});
    auto& menu = other.AddComponent<Animator>();
    menu.triggers.entries = {{"FadeIn", "FadeIn"}};
    menu.unscaledTime = true;
    world.time().timeScale = 0.0f;
    anim->SetTrigger("FadeIn");
    menu.SetTrigger("FadeIn");
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(panel->GetComponent<eng::UIImage>()->color.a, 0);
    EXPECT_EQ(other.GetComponent<eng::UIImage>()->color.a, 255);
}

TEST_F(AnimatorTest, LoopsWrapAndRebindRestoresTheRestPose) {
    panel->transform().localScale = {2, 2, 1};
    anim->bools.entries = {{"Beat", "", "Pulse"}};
    anim->SetBool("Beat", true);
    anim->Advance(1.2f * 3 + 0.6f);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_NEAR(panel->transform().localScale.x, 1.08f, 1e-3f);
    anim->SetTrigger("NoSuchTrigger");  // warned once, changes nothing
    EXPECT_EQ(anim->currentClip(), "Pulse");
    anim->Rebind();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(panel->transform().localScale.x, 2.0f);
    EXPECT_FALSE(anim->GetBool("Beat"));
}

TEST(AnimationClip, BrokenClipsAreRefusedWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"tracks": []})", "duration"},
        {R"({"duration": -1, "tracks": []})", "duration"},
        {R"({"duration": 1, "tracks": [{"property": "colour", "keys": [[0, 1]]}]})", "unknown property"},
        {R"({"duration": 1, "tracks": [{"property": "alpha", "keys": []}]})", "keys"},
        {R"({"duration": 1, "tracks": [{"property": "alpha", "keys": [[1, 0], [0, 1]]}]})", "time order"},
        {R"({"duration": 1, "tracks": [{"property": "alpha", "keys": [[0, [1, 2]]]}]})", "numbers"},
        {R"({"duration": 1, "tracks": [{"property": "position", "keys": [[0, 3]]}]})", "position"},
        {R"({"duration": 1, "tracks": [{"property": "scale", "interpolation": "bouncy", "keys": [[0, 1]]}]})",
         "interpolation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        eng::AnimationClip clip;
        std::string error;
        EXPECT_FALSE(eng::AnimationClip::Parse(nlohmann::json::parse(c.json), clip, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(AnimationClip, SmoothAndStepInterpolation) {
    eng::AnimationClip clip;
    std::string error;
    ASSERT_TRUE(eng::AnimationClip::Parse(nlohmann::json::parse(R"({"duration": 2, "tracks": [
        {"property": "alpha", "interpolation": "smooth", "keys": [[0, 0], [2, 1]]},
        {"property": "rotation", "interpolation": "step", "keys": [[0, 0], [1, 90]]}]})"),
                                          clip, error))
        << error;
    EXPECT_NEAR(clip.tracks[0].Sample(0.5f).x, 0.15625f, 1e-5f);
    EXPECT_NEAR(clip.tracks[0].Sample(1.0f).x, 0.5f, 1e-5f);
    EXPECT_EQ(clip.tracks[1].Sample(0.99f).x, 0.0f);
    EXPECT_EQ(clip.tracks[1].Sample(1.5f).x, 90.0f);
}

} // namespace
