// Prints each car model's top speed and 0-50 km/h time at all upgrade
// levels 0 and 10 on a flat ground line, for tuning the upgrade table.
#include <cstdio>

#include "platform/Log.h"
#include "tests/vehicle/CarRuns.h"

int main() {
    eng::Log::SetQuiet(true);
    std::printf("| car | level 0: top km/h | level 0: 0-50 s | level 10: top km/h | level 10: 0-50 s |\n");
    std::printf("|---|---|---|---|---|\n");
    for (int id = 0; id < 7; ++id) {
        auto low = vehicle_test::RunOnFlat(id, 0, 40.0f);
        auto high = vehicle_test::RunOnFlat(id, 10, 40.0f);
        std::printf("| %d | %.1f | %.2f | %.1f | %.2f |\n", id, low.topSpeed, low.zeroTo50, high.topSpeed,
                    high.zeroTo50);
    }
    return 0;
}
