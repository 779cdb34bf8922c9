#include <gtest/gtest.h>

#include "progression/CarDependIcons.h"
#include "platform/World.h"
#include "platform/ui/UIImage.h"

TEST(CarDependIcons, ShowsOneOrTwoAdmittedCars) {
    eng::World world;
    eng::GameObject& a = world.CreateObject("CarIcon0");
    eng::GameObject& b = world.CreateObject("CarIcon1");
    a.AddComponent<eng::UIImage>();
    b.AddComponent<eng::UIImage>();
    auto& icons = world.CreateObject("Icons").AddComponent<game::CarDependIcons>();
    icons.CarIcons = {"cars/0", "cars/1", "cars/2"};
    icons.CarIcon0 = &a;
    icons.CarIcon1 = &b;
    world.Frame(1.0f / 60.0f);
    EXPECT_FALSE(a.activeSelf()); // hidden before the first frame
    EXPECT_FALSE(b.activeSelf());

    struct Case {
        int icon0, icon1;
        bool two, shown0, shown1;
        const char *sprite0, *sprite1;
    } cases[] = {
        {2, 1, true, true, true, "cars/2", "cars/1"},
        {1, 2, false, true, false, "cars/1", "cars/1"},
        {0, 7, true, true, false, "cars/0", "cars/1"}, // a car without a picture hides its icon
        {-1, 0, true, false, true, "cars/0", "cars/0"},
    };
    for (const Case& c : cases) {
        icons.UpdateIcons(c.icon0, c.icon1, c.two);
        EXPECT_EQ(a.activeSelf(), c.shown0) << c.icon0 << "," << c.icon1;
        EXPECT_EQ(b.activeSelf(), c.shown1) << c.icon0 << "," << c.icon1;
        EXPECT_EQ(a.GetComponent<eng::UIImage>()->sprite, c.sprite0);
        EXPECT_EQ(b.GetComponent<eng::UIImage>()->sprite, c.sprite1);
    }
    icons.turnOffIcons();
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
}
