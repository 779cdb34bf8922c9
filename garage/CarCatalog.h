#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "garage/CarGroop.h"
#include "garage/Price.h"

namespace game {

// The designers' car table under data/catalog: start prices by car id and the
// car groups in opening order. One file keeps prices and groups side by side
// so that a new car gets both at once.
struct CarCatalog {
    std::vector<Price> Prices;
    std::vector<CarGroop> CarGroops;

    // Reads <dataDir>/catalog/<name>.json ({"Prices": [...], "CarGroops": [...]}).
    // A missing, broken or inconsistent file (negative price, empty group, a
    // car id without a price or in two groups) gives false with an error that
    // names the file and the entry; `out` is then left as it was.
    static bool Load(const std::filesystem::path& dataDir, std::string_view name, CarCatalog& out,
                     std::string& error);
};

} // namespace game
