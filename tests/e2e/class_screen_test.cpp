// The class-based car screen, played by the game program: reached from the
// developer menu, a car bought and taken, its upgrade levels and paint, a
// class chosen on the map, and the race button's way to the garage's map.
#include <gtest/gtest.h>

#include "../support/GameRun.h"

#include <string>
#include <vector>

namespace {

using gamerun::Crestline;
using gamerun::Output;

class ClassScreen : public gamerun::ProfileTest {
  protected:
    ClassScreen() : ProfileTest("class_screen") {}
};

} // namespace

TEST_F(ClassScreen, BuyTakeUpgradePaintChooseAndRace) {
    std::vector<std::string> script = {"prefs set NextAds int 0"};
    gamerun::Append(script, gamerun::IntoTheGarage());
    gamerun::Append(
        script,
        {"click DevToggle", "click DevClassCars", "waitscene ClassGarage", "wait 1",
         // The medium class, whose first car (900 coins) nobody owns.
         "click ClassCarsButton", "frames 2", "click ClassCard1", "frames 3", "text CarPrice1",
         "prefs set Coins int 899", "click BuyButton1", "frames 3", "prefs get Car1", "prefs get Coins",
         "prefs get OpenedClass1", "active BuyButton1", "prefs set Coins int 1000", "click BuyButton1", "frames 3",
         "prefs get Car1", "prefs get Coins", "prefs get OpenedClass1", "active TakeButton1", "active StartButton1",
         "click TakeButton1", "frames 3", "prefs get CurrentCar", "active CurrentCarButton1",
         // Upgrade levels: a kind at the top reads FULL and hides its level.
         "prefs set EngineU1 int 3", "prefs set WheelsU1 int 10", "click UpgrButton1", "frames 3",
         "text ClassEngineLevel", "text ClassEnginePrice", "text ClassWheelsPrice", "active ClassWheelsLevel",
         "text ClassGassLevel", "text ClassGassPrice", "key Escape", "frames 3", "active ClassPanel1",
         // Paint: 100 coins for a new colour on the body, nothing for the one it has.
         "click PaintButton1", "frames 2", "click PaintSwatch50", "click PaintBuy", "frames 2", "prefs get Coins",
         "prefs get CarColor11", "prefs set Coins int 100", "click PaintBuy", "frames 2", "prefs get Coins", "key Escape", "frames 3",
         "active PaintPanel", "key Escape", "frames 3", "active ClassChooser", "key Escape", "frames 3",
         // The map: a closed class cannot be chosen, the bought one can.
         "click ClassMapButton", "frames 3", "click MapClassButton2", "frames 3", "classmap", "click MapClassButton1",
         "frames 3", "classmap", "prefs get CurrentClass", "click MapClassOpenButton", "frames 3", "active TakeButton1",
         "click StartButton1", "waitscene MainMenu", "frames 3", "active MapPanel", "showroom",
         "prefs get CurrentCar"});
    const Output out = Crestline(profile, script, gamerun::Extra("--developer"));
    ASSERT_EQ(out.status, 0) << out.text;

    EXPECT_EQ(out.Get("CarPrice1"), "900");
    // Short of coins: nothing changes, the buy button stays.
    EXPECT_EQ(out.Get("Car1"), "");
    EXPECT_EQ(out.Get("Coins"), "899");
    EXPECT_EQ(out.Get("OpenedClass1"), "");
    EXPECT_EQ(out.Get("BuyButton1"), "1");
    // Enough: owned, paid, the class opened, the take button up.
    EXPECT_EQ(out.Get("Car1", 1), "1");
    EXPECT_EQ(out.Get("Coins", 1), "100");
    EXPECT_EQ(out.Get("OpenedClass1", 1), "1");
    EXPECT_EQ(out.Get("TakeButton1"), "1");
    EXPECT_EQ(out.Get("StartButton1"), "0") << "the race button shows only on the way from the map";
    EXPECT_EQ(out.Get("CurrentCar"), "1");
    EXPECT_EQ(out.Get("CurrentCarButton1"), "1");

    EXPECT_EQ(out.Get("ClassEngineLevel"), "3/10");
    EXPECT_EQ(out.Get("ClassEnginePrice"), "150");
    EXPECT_EQ(out.Get("ClassWheelsPrice"), "FULL");
    EXPECT_EQ(out.Get("ClassWheelsLevel"), "0");
    EXPECT_EQ(out.Get("ClassGassLevel"), "0/10");
    EXPECT_EQ(out.Get("ClassGassPrice"), "150") << "the fuel tank starts at the engine's first price";
    EXPECT_EQ(out.Get("ClassPanel1"), "1") << "Escape closes the upgrades";

    EXPECT_EQ(out.Get("Coins", 2), "0");
    EXPECT_EQ(out.Get("CarColor11"), "50");
    EXPECT_EQ(out.Get("Coins", 3), "100");
    EXPECT_EQ(out.Get("PaintPanel"), "0");
    EXPECT_EQ(out.Get("ClassChooser"), "1");

    // Large stays closed: grey, not chosen; then medium is chosen (green) and small is white.
    EXPECT_EQ(out.Get("MapClass2"), "100,100,100");
    EXPECT_EQ(out.Get("CarMapClass"), "0");
    EXPECT_EQ(out.Get("MapClass0", 1), "255,255,255");
    EXPECT_EQ(out.Get("MapClass1", 1), "132,219,82");
    EXPECT_EQ(out.Get("CarMapClass", 1), "1");
    EXPECT_EQ(out.Get("CurrentClass"), "1");
    EXPECT_EQ(out.Get("TakeButton1", 1), "0");

    // The race button: the garage's map, with the car taken on show.
    EXPECT_EQ(out.Get("MapPanel"), "1");
    EXPECT_EQ(out.Get("ShowroomCar"), "1");
    EXPECT_EQ(out.Get("CurrentCar", 1), "1");
}
