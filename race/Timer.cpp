#include "race/Timer.h"

#include <cmath>
#include <cstdio>

#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/ui/Text.h"

namespace game {

std::string Timer::TwoDecimals(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The exact binary value in decimal decides the rounding, as standard formats do.
    char exact[400];
    std::snprintf(exact, sizeof exact, "%.150f", double(std::fabs(value)));
    std::string digits(exact);
    const size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    std::string frac = digits.substr(dot + 1, 2);
    const bool up = digits[dot + 3] >= '5';
    if (up) {
        // Carry through the kept digits.
        std::string all = whole + frac;
        int i = int(all.size()) - 1;
        while (i >= 0 && all[size_t(i)] == '9') all[size_t(i--)] = '0';
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[size_t(i)];
        whole = all.substr(0, all.size() - 2);
        frac = all.substr(all.size() - 2);
    }
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    const bool negative = value < 0 && (whole != "0" || frac != "00");
    return (negative ? "-" : "") + grouped + "." + frac;
}

void Timer::StartTimer() { start = true; }

void Timer::Update() {
    if (!start) return;
    CurTime += gameObject().world().time().deltaTime;
    if (timer) timer->text = "t" + TwoDecimals(CurTime);
}

} // namespace game

using game::Timer;
CREST_COMPONENT(Timer) {
    t.Field("timer", &Timer::timer);
    t.Field("CurTime", &Timer::CurTime);
    t.Field("start", &Timer::start);
    t.Op("StartTimer", &Timer::StartTimer);
}
