#include "platform/Random.h"

#include <algorithm>

namespace eng {

Random& Random::Instance() {
    static Random random;
    return random;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(engine_);
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // Closed range: draw from 24 bits so that both ends are reachable.
    std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
    float t = float(d(engine_)) / float(1u << 24);
    return min + (max - min) * t;
}

} // namespace eng
