#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "garage/CarCatalog.h"

namespace {
const nlohmann::json* CarGrIDFields(const nlohmann::json& model) {
    if (!model.contains("components")) return nullptr;
    for (const auto& c : model["components"])
        if (c.value("type", "") == "CarGrID") return c.contains("fields") ? &c["fields"] : nullptr;
    return nullptr;
}
} // namespace

// The garage reads a car's id and group from its model; they must agree with
// its place in the car list and with the car table's groups.
TEST(CarModels, IdsAndGroupsAgreeWithTheCarTable) {
    game::CarCatalog cat;
    std::string error;
    ASSERT_TRUE(game::CarCatalog::Load(CRESTLINE_DATA_DIR, "Cars", cat, error)) << error;
    std::vector<int> groupOf(cat.Prices.size(), -1);
    for (size_t g = 0; g < cat.CarGroops.size(); ++g)
        for (int id : cat.CarGroops[g].carsID) groupOf[size_t(id)] = int(g);

    int described = 0;
    std::string missing;
    for (size_t id = 0; id < cat.Prices.size(); ++id) {
        std::string path = std::string(CRESTLINE_DATA_DIR) + "/templates/cars/Car" + std::to_string(id) + ".json";
        std::ifstream in(path);
        ASSERT_TRUE(in) << path;
        nlohmann::json model = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(model.is_discarded()) << path;
        const nlohmann::json* f = CarGrIDFields(model);
        if (!f) {
            missing += " Car" + std::to_string(id);
            continue;
        }
        ++described;
        EXPECT_EQ(f->value("CarID", 0), int(id)) << path;
        EXPECT_EQ(f->value("CarGroupID", 0), groupOf[id]) << path;
    }
    if (described == 0) GTEST_SKIP() << "no car model carries its CarGrID yet";
    EXPECT_TRUE(missing.empty()) << "models without CarGrID:" << missing;
}
