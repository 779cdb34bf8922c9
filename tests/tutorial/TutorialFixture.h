#pragma once
// The shipped tutorial scene in a world of its own, stepped in frames of
// 1/8 s (an exact binary fraction, so a quarter second is exactly two frames).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SaveStore.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/audio/SoundSource.h"
#include "tutorial/TutorialCar.h"
#include "tutorial/TutorialLevel.h"
#include "tutorial/TutorialTouch.h"

namespace tutorial_test {

constexpr float kFrame = 0.125f;

class TutorialScene : public ::testing::Test {
protected:
    void SetUp() override {
        core::SaveStore::SetCurrent(&store);
        std::vector<std::string> scenes;
        std::string error;
        ASSERT_TRUE(world.loader().ReadBuildList(scenes, error)) << error;
        world.SetBuildList(scenes);
        ASSERT_TRUE(world.LoadSceneNow("Tutorial", &error)) << error;
    }
    void TearDown() override { core::SaveStore::SetCurrent(nullptr); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    bool Active(const std::string& name) const {
        eng::GameObject* o = world.FindIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    game::TutorialLevel& Run() {
        auto* run = world.FindObjectOfType<game::TutorialLevel>(true);
        EXPECT_NE(run, nullptr);
        return *run;
    }
    eng::GameObject& Car() {
        eng::GameObject* car = world.FindWithTag("Player");
        EXPECT_NE(car, nullptr);
        return *car;
    }
    game::TutorialCar& Controller() { return *Car().GetComponent<game::TutorialCar>(); }
    // Past the first tip, as its close button does it.
    void CloseFirstTip() {
        Frames(2);
        ASSERT_TRUE(Active("StartTip"));
        world.FindIncludingInactive("StartTip")->SetActive(false);
        Run().ContinueGame();
    }

    core::SaveStore store;
    eng::World world;
};

} // namespace tutorial_test
