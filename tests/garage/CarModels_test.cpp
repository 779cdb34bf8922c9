#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "garage/CarCatalog.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"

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

    eng::World world;
    int described = 0;
    std::string missing;
    for (size_t id = 0; id < cat.Prices.size(); ++id) {
        // The model as the game builds it, with what it inherits from its base.
        std::string path = "cars/Car" + std::to_string(id);
        const nlohmann::json* model = world.loader().ExpandedTemplate(path, error);
        ASSERT_NE(model, nullptr) << error;
        const nlohmann::json* f = CarGrIDFields(*model);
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
