#include <gtest/gtest.h>

#include "garage/CCMaterial.h"
#include "garage/ChangeColorButton.h"
#include "garage/ColorChanger.h"
#include "garage/MaterialChange.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UIImage.h"

// The small stand-alone colour components of the garage's props and buttons.
TEST(ColourComponents, MaterialChangePaintsFromItsOwnFiveColours) {
    eng::World world;
    auto& a = world.CreateObject("A").AddComponent<eng::MeshRenderer>();
    auto& b = world.CreateObject("B").AddComponent<eng::MeshRenderer>();
    struct Case {
        int c1, c2;
        bool two;
        eng::Color m1, m2;
    } cases[] = {
        {0, 4, true, {220, 50, 50}, {220, 50, 120}},
        {2, 3, false, {126, 200, 50}, eng::Color::White()},
        {1, 9, true, {220, 200, 50}, eng::Color::White()}, // an entry it lacks leaves white
    };
    for (const Case& c : cases) {
        b.material.SetMainColor(eng::Color::White());
        eng::GameObject& o = world.CreateObject("Painter");
        o.SetActive(false);
        auto& paint = o.AddComponent<game::MaterialChange>();
        paint.M1 = &a;
        paint.M2 = &b;
        paint.CarColor = c.c1;
        paint.CarColor2 = c.c2;
        paint.TwoColors = c.two;
        o.SetActive(true);
        ASSERT_EQ(paint.Colors.size(), 5u);
        paint.FixedUpdate();
        EXPECT_EQ(a.material.MainColor(), c.m1) << c.c1;
        EXPECT_EQ(b.material.MainColor(), c.m2) << c.c2;
        world.Destroy(o);
    }
}

TEST(ColourComponents, ColorChangerPicksOneOfItsColours) {
    eng::World world;
    const std::vector<eng::Color> colours = {{10, 20, 30}, {40, 50, 60}};
    for (int i = 0; i < 8; ++i) {
        eng::GameObject& o = world.CreateObject("Prop");
        o.SetActive(false);
        auto& r = o.AddComponent<eng::MeshRenderer>();
        o.AddComponent<game::ColorChanger>().Colors = colours;
        o.SetActive(true);
        world.Frame(1.0f / 60);
        const eng::Color got = r.material.MainColor();
        EXPECT_TRUE(got == colours[0] || got == colours[1]);
    }
}

TEST(ColourComponents, ButtonsCopyAColourAndPropsSwapAMaterial) {
    eng::World world;
    auto& main = world.CreateObject("Main").AddComponent<eng::UIImage>();
    main.color = {12, 34, 56};
    eng::GameObject& o = world.CreateObject("Button");
    o.SetActive(false);
    auto& copy = o.AddComponent<game::ChangeColorButton>();
    copy.MainColor = &main;
    copy.ChangingColor = &o.AddComponent<eng::UIImage>();
    o.SetActive(true);
    world.Frame(1.0f / 60);
    EXPECT_EQ(copy.ChangingColor->color, main.color);

    auto& prop = world.CreateObject("Obstacle").AddComponent<eng::MeshRenderer>();
    auto& swap = world.CreateObject("Swap").AddComponent<game::CCMaterial>();
    swap.Obstacles_1 = &prop;
    swap.obst_1.colors.push_back({"_Color", eng::Color(1, 2, 3)});
    swap.BuyBut();
    EXPECT_EQ(prop.material.MainColor(), eng::Color(1, 2, 3));
}
