#include <gtest/gtest.h>

#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIImage.h"
#include "vehicle/DrivingAxes.h"
#include "vehicle/TouchButton.h"
#include "vehicle/m2DCarControll.h"

namespace {
struct Pedals {
    eng::World world;
    game::TouchButton& tb = world.CreateObject("Controls").AddComponent<game::TouchButton>();
    eng::UIImage& gas = world.CreateObject("Gas").AddComponent<eng::UIImage>();
    eng::UIImage& brake = world.CreateObject("Brake").AddComponent<eng::UIImage>();
    game::m2DCarControll* car = nullptr;
    Pedals() {
        tb.GassButton = &gas;
        tb.BrakeButton = &brake;
        world.Frame(1.0f / 60);
    }
    void SpawnCar() {
        auto& o = world.CreateObject("Car");
        o.tag = "Player";
        car = &o.AddComponent<game::m2DCarControll>();
        car->TouchControl = true;
        for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60); // at least one physics step
    }
};
} // namespace

TEST(TouchButton, PedalsShareOneThrottleAndTheLastEventWins) {
    Pedals p;
    p.tb.G(1.0f); // before the car exists: lost
    p.SpawnCar();
    EXPECT_EQ(p.car->Gass, 0.0f);
    p.tb.G(1.0f);
    EXPECT_EQ(p.car->Gass, 1.0f);
    EXPECT_EQ(p.tb.EngineWork, 1);
    EXPECT_EQ(p.gas.sprite, p.tb.GassButtonPressed);
    p.tb.B(-1.0f);
    EXPECT_EQ(p.car->Gass, -1.0f);
    EXPECT_EQ(p.tb.EngineWork, 2);
    p.tb.G(0.0f); // releasing gas while brake is held
    EXPECT_EQ(p.car->Gass, 0.0f);
    EXPECT_EQ(p.tb.EngineWork, 0);
    EXPECT_EQ(p.gas.sprite, p.tb.GassButtonNotPressed);
}

TEST(TouchButton, EmptyTankHoldsThePedalsButNotTheTilt) {
    Pedals p;
    p.SpawnCar();
    p.tb.empty = true;
    p.tb.G(1.0f);
    EXPECT_EQ(p.car->Gass, 0.0f);
    EXPECT_EQ(p.gas.sprite, p.tb.GassButtonNotPressed);
    p.tb.Tilting(-1.0f);
    EXPECT_EQ(p.car->Tilt, -1.0f);
}

// On a desktop the pedals stay faint until a pointer presses one, and step
// back once the keys or a controller drive.
TEST(TouchButton, PedalsShowAfterAPointerPressAndFadeWhenTheKeysDrive) {
    Pedals p;
    static float vertical = 0.0f;
    game::DrivingAxes::SetReader([](std::string_view axis) { return axis == "Vertical" ? vertical : 0.0f; });
    p.tb.PedalObjects = {&p.gas.gameObject(), &p.brake.gameObject()};
    p.tb.ShowPedals(false);
    auto alpha = [&](eng::UIImage& i) { return i.gameObject().GetComponent<eng::CanvasGroup>()->alpha; };
    EXPECT_FALSE(p.tb.PedalsShown);
    EXPECT_FLOAT_EQ(alpha(p.gas), p.tb.HiddenAlpha) << "faint, but there to be touched";
    auto& input = p.world.System<eng::Input>();

    input.SetLastDevice(eng::InputDevice::Keyboard);
    p.tb.G(1.0f); // a binding reached by something else than a pointer
    EXPECT_FALSE(p.tb.PedalsShown);
    input.SetLastDevice(eng::InputDevice::Pointer);
    p.tb.B(-1.0f);
    EXPECT_TRUE(p.tb.PedalsShown);
    EXPECT_FLOAT_EQ(alpha(p.brake), 1.0f);
    p.world.Frame(1.0f / 60);
    EXPECT_TRUE(p.tb.PedalsShown) << "an idle keyboard leaves them";

    for (auto device : {eng::InputDevice::Keyboard, eng::InputDevice::Gamepad}) {
        input.SetLastDevice(eng::InputDevice::Pointer);
        p.tb.G(1.0f);
        ASSERT_TRUE(p.tb.PedalsShown);
        input.SetLastDevice(device);
        vertical = 1.0f;
        p.world.Frame(1.0f / 60);
        vertical = 0.0f;
        EXPECT_FALSE(p.tb.PedalsShown);
        EXPECT_FLOAT_EQ(alpha(p.gas), p.tb.HiddenAlpha);
    }
    game::DrivingAxes::SetReader(nullptr);
}
