#pragma once
#include <cstdint>
#include <random>

namespace eng {

// The one seedable source of uniform random numbers of the game.
class Random {
public:
    static Random& Instance();

    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    // Integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
    int Range(int minInclusive, int maxExclusive);
    // Float in the closed range [min, max].
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_{0x5eedc0ffeeULL};
};

} // namespace eng
