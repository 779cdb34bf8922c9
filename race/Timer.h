#pragma once
#include <string>

#include "platform/Component.h"

namespace eng {
class Text;
}

namespace game {

// A plain stopwatch label ("t12.34"), independent of the race clock.
class Timer : public eng::Component {
public:
    eng::Text* timer = nullptr;
    float CurTime = 0.0f;
    bool start = false;

    void Update() override;
    void StartTimer();

    // "N2": digit groups, two decimals, halves away from zero ("1,234.50").
    static std::string TwoDecimals(float value);
};

} // namespace game
