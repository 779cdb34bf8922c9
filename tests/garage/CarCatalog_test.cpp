#include <gtest/gtest.h>

#include "../platform/TestScenes.h"
#include "garage/CarCatalog.h"

using game::CarCatalog;

TEST(CarCatalog, ShippedTableHasSevenCarsInThreeGroups) {
    CarCatalog cat;
    std::string error;
    ASSERT_TRUE(CarCatalog::Load(CRESTLINE_DATA_DIR, "Cars", cat, error)) << error;
    ASSERT_EQ(cat.Prices.size(), 7u);
    ASSERT_EQ(cat.CarGroops.size(), 3u);
    EXPECT_EQ(cat.CarGroops[0].carsID, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(cat.Prices[0].CarPrice, 0);
    // The second car is a handful of races away (level rewards are 100-300 coins).
    EXPECT_GE(cat.Prices[1].CarPrice, 500);
    EXPECT_LE(cat.Prices[1].CarPrice, 1500);
    for (size_t i = 1; i < cat.Prices.size(); ++i) EXPECT_GT(cat.Prices[i].CarPrice, cat.Prices[i - 1].CarPrice);
}

TEST(CarCatalog, BrokenTablesAreRefusedAndLeaveTheOldOne) {
    struct Case {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"[1, 2]", "expected a JSON object"},
        {"{\"Prices\": [{\"name\": \"a\", \"CarPrice\": -5}]}", "never negative"},
        {"{\"Prices\": [{\"CarPrise\": 5}]}", "unknown field"},
        {"{\"Prices\": [{}], \"CarGroops\": [{\"carsID\": []}]}", "at least one car"},
        {"{\"Prices\": [{}], \"CarGroops\": [{\"carsID\": [1]}]}", "car 1 has no entry"},
        {"{\"Prices\": [{}, {}], \"CarGroops\": [{\"carsID\": [0, 1]}, {\"carsID\": [1]}]}", "two groups"},
        {"{\"Prices\": [{\"CarPrice\": 1.5}]}", "Prices"},
        {"{\"Pricez\": []}", "unknown field"},
        {"{\"Prices\": [", "expected a JSON object"},
    };
    for (const Case& c : cases) {
        testing_support::DataDir dir;
        std::filesystem::create_directories(dir.path() / "catalog");
        std::ofstream(dir.path() / "catalog" / "Cars.json") << c.text;
        CarCatalog cat;
        cat.Prices.resize(2);
        std::string error;
        EXPECT_FALSE(CarCatalog::Load(dir.path(), "Cars", cat, error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find("Cars.json"), std::string::npos) << error;
        EXPECT_EQ(cat.Prices.size(), 2u);
    }
    CarCatalog cat;
    std::string error;
    EXPECT_FALSE(CarCatalog::Load(CRESTLINE_DATA_DIR, "Missing", cat, error));
    EXPECT_FALSE(CarCatalog::Load(CRESTLINE_DATA_DIR, "../scenes/build", cat, error));
}
