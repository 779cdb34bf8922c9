#include <gtest/gtest.h>

#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "progression/ButtonLevelManager.h"

namespace {
eng::Animator& LevelButton(eng::World& world, const char* name) {
    auto& a = world.CreateObject(name).AddComponent<eng::Animator>();
    a.triggers.entries = {{"Selected", "Selected"}, {"Deselected", "Deselected"}};
    return a;
}
} // namespace

TEST(ButtonLevelManager, PressedButtonIsSelectedAndThePreviousOneDeselected) {
    eng::World world;
    eng::Animator& first = LevelButton(world, "LevelButton0");
    eng::Animator& second = LevelButton(world, "LevelButton1");
    auto& manager = world.CreateObject("Map").AddComponent<game::ButtonLevelManager>();
    world.Frame(1.0f / 60.0f);

    manager.ButtonPressed(&first.gameObject());
    EXPECT_EQ(first.currentClip(), "Selected");
    EXPECT_FALSE(manager.LastButton);
    manager.ButtonPressed(&second.gameObject());
    EXPECT_EQ(first.currentClip(), "Deselected");
    EXPECT_EQ(second.currentClip(), "Selected");
    EXPECT_EQ(manager.LastButton.get(), &first.gameObject());
    EXPECT_EQ(manager.CurrentButton.get(), &second.gameObject());

    manager.DisableAllButton();
    EXPECT_FALSE(manager.CurrentButton);
    EXPECT_FALSE(manager.LastButton);
    EXPECT_FALSE(second.isPlaying()); // back at its rest pose
    // With nothing current, a press selects without deselecting anything.
    manager.ButtonPressed(&first.gameObject());
    EXPECT_FALSE(manager.LastButton);
}
