#include "race/CupRules.h"

#include <algorithm>

namespace game::CupRules {

std::vector<int> RacePoints(const std::vector<float>& times, bool playerFinished, bool bossCup) {
    std::vector<float> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const std::vector<int> byPlace = bossCup ? std::vector<int>{1} : std::vector<int>{3, 2, 1};
    std::vector<int> points(times.size(), 0);
    for (size_t racer = 0; racer < times.size(); ++racer) {
        if (racer == 0 && !playerFinished) continue;
        for (size_t place = 0; place < byPlace.size() && place < sorted.size(); ++place)
            if (times[racer] == sorted[place]) {
                points[racer] = byPlace[place];
                break;
            }
    }
    return points;
}

std::vector<int> StandingsOrder(const std::vector<int>& totals, int& playerPlace) {
    std::vector<int> sorted = totals;
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    std::vector<bool> shown(totals.size(), false);
    std::vector<int> order;
    playerPlace = int(totals.size());
    for (size_t k = 0; k < sorted.size(); ++k)
        for (size_t racer = 0; racer < totals.size(); ++racer) {
            if (shown[racer] || totals[racer] != sorted[k]) continue;
            shown[racer] = true;
            order.push_back(int(racer));
            if (racer == 0) playerPlace = int(k) + 1;
        }
    return order;
}

int PrizeForPlace(int reward, int place) {
    switch (place) {
    case 1: return reward;
    case 2: return reward / 2;
    case 3: return reward / 4;
    case 4: return reward / 8;
    }
    return 0;
}

TimeRange OponentTimes(float record, bool bossCup, float platina, float gold, float bronze) {
    if (record > 0.0f || gold <= 0.0f) return bossCup ? TimeRange{record - 1.0f, record + 10.0f}
                                                       : TimeRange{record - 5.0f, record + 15.0f};
    if (bossCup) return {std::min(platina, gold), gold};
    return {gold, std::max(gold, bronze)};
}

} // namespace game::CupRules
