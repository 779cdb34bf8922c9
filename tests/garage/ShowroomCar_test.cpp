#include <gtest/gtest.h>

#include "../platform/TestScenes.h"
#include "garage/ShowroomCar.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

// A race model on show stands still: nothing of its physics runs, its looks do.
TEST(ShowroomCar, RaceModelStandsStillWhereItIsPut) {
    testing_support::DataDir data;
    data.Template("cars/Heavy", R"({"name": "Heavy", "tag": "Player", "components": [
        {"type": "Rigidbody", "fields": {"mass": 1000}},
        {"type": "BoxCollider", "fields": {"size": [3.8, 0.6]}}],
      "children": [{"name": "FW", "position": [0.75, 0, 1.2], "components": [
        {"type": "WheelCollider", "fields": {"radius": 0.3}}]},
        {"name": "Visual", "components": [{"type": "MeshRenderer", "fields": {"shapes": [{"kind": "box"}]}}]}]})");
    eng::World world;
    world.loader().SetDataDir(data.path());
    eng::GameObject* car = game::ShowroomCar::Create(world, "cars/Heavy", {0.0f, 2.0f, 0.0f});
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->tag, "CarMenu");
    EXPECT_TRUE(car->activeInHierarchy());
    EXPECT_EQ(car->transform().parent(), nullptr);
    for (int i = 0; i < 120; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(car->transform().position().y, 2.3f); // the wheel of radius 0.3 stands on the point
    EXPECT_FALSE(car->GetComponent<eng::Rigidbody>()->enabled());
    EXPECT_FALSE(car->FindChild("FW")->GetComponent<eng::WheelCollider>()->enabled());
    EXPECT_TRUE(car->FindChild("Visual")->components().front()->isActiveAndEnabled());
    EXPECT_EQ(world.Find("ShowroomHolder"), nullptr);
    EXPECT_EQ(game::ShowroomCar::Create(world, "cars/Missing", {}), nullptr);
}
