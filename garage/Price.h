#pragma once
#include <string>

#include "platform/Reflect.h"

namespace game {

// Start prices of one car, by car id: the car itself and the first level of
// each upgrade kind. Later upgrade prices grow from these.
struct Price {
    std::string name; // a label for designers only
    int CarPrice = 0;
    int EnginePrice = 0;
    int SuspentionPrice = 0;
    int WheelsPrice = 0;
    int AccelPrice = 0;

    static void Describe(eng::RecordBuilder<Price>& r) {
        r.Field("name", &Price::name)
            .Field("CarPrice", &Price::CarPrice)
            .Field("EnginePrice", &Price::EnginePrice)
            .Field("SuspentionPrice", &Price::SuspentionPrice)
            .Field("WheelsPrice", &Price::WheelsPrice)
            .Field("AccelPrice", &Price::AccelPrice);
    }
};

} // namespace game
