#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace game {

// One of several looks of a prop, chosen at load: only `GO[num]` stays
// active. With a `Seed` the choice is fixed by it alone (the same look every
// run, whatever else draws random numbers); without one it comes from the
// game's random source.
class RandomSpawn : public eng::Component {
public:
    std::vector<eng::GameObject*> GO;
    int num = 0;
    int Seed = 0;  // 0: draw from the game's random source

    void Start() override;

    // The variant a seed picks among `count` (0 for an empty list).
    static int Pick(std::uint32_t seed, int count);
};

} // namespace game
