#pragma once
#include <string>
#include <vector>

#include "platform/Reflect.h"

namespace game {

// A set of cars that unlock together (`CarGr` + its index). The case unlocker
// keeps the list of them; the garage only reads a group's open flag.
struct CarGroop {
    std::string name; // a label for designers only
    std::vector<int> carsID;

    static void Describe(eng::RecordBuilder<CarGroop>& r) {
        r.Field("name", &CarGroop::name).Field("carsID", &CarGroop::carsID);
    }
};

} // namespace game
