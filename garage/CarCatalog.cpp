#include "garage/CarCatalog.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Reflect.h"

namespace game {

bool CarCatalog::Load(const std::filesystem::path& dataDir, std::string_view name, CarCatalog& out,
                      std::string& error) {
    if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/') {
        error = "bad catalogue name '" + std::string(name) + "'";
        return false;
    }
    std::filesystem::path path = dataDir / "catalog" / (std::string(name) + ".json");
    std::string file = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = file + ": cannot open the file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file + ": expected a JSON object";
        return false;
    }

    eng::LoadContext context;
    context.file = file;
    context.resolve = [](std::string_view) -> eng::GameObject* { return nullptr; };
    CarCatalog read;
    std::string err;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        bool ok;
        if (it.key() == "Prices")
            ok = eng::FieldCodec<std::vector<Price>>::Read(it.value(), read.Prices, context, err);
        else if (it.key() == "CarGroops")
            ok = eng::FieldCodec<std::vector<CarGroop>>::Read(it.value(), read.CarGroops, context, err);
        else
            ok = (err = "unknown field", false);
        if (!ok) {
            error = file + ": field '" + it.key() + "': " + err;
            return false;
        }
    }

    for (size_t i = 0; i < read.Prices.size(); ++i) {
        const Price& p = read.Prices[i];
        if (p.CarPrice < 0 || p.EnginePrice < 0 || p.SuspentionPrice < 0 || p.WheelsPrice < 0 || p.AccelPrice < 0) {
            error = file + ": Prices[" + std::to_string(i) + "]: prices are never negative";
            return false;
        }
    }
    std::set<int> grouped;
    for (size_t g = 0; g < read.CarGroops.size(); ++g) {
        const CarGroop& group = read.CarGroops[g];
        std::string where = file + ": CarGroops[" + std::to_string(g) + "]: ";
        if (group.carsID.empty()) {
            error = where + "a group holds at least one car";
            return false;
        }
        for (int id : group.carsID) {
            if (id < 0 || id >= int(read.Prices.size())) {
                error = where + "car " + std::to_string(id) + " has no entry in Prices";
                return false;
            }
            if (!grouped.insert(id).second) {
                error = where + "car " + std::to_string(id) + " is in two groups";
                return false;
            }
        }
    }
    out = std::move(read);
    return true;
}

} // namespace game
