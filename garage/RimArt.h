#pragma once
#include <string_view>

#include "platform/render/Mesh.h"

namespace game {

// The rim models, built by code as flat faces over a wheel's rim (the face
// toward the camera, radius 1): part 1 (spokes, blades, the design) and part 2
// (the plate behind it and the lip), each in white so that the rim colours
// tint them, and the centre disc. Model 0 is the wheel's own stock rim.
class RimArt {
public:
    static constexpr int kModels = 11; // 0 stock and ten designs

    struct Parts {
        eng::Mesh part1, part2, disc;
    };
    // The parts of model `model` for a rim of `radius` whose face is at `z`
    // (drawn slightly in front of it, toward -z).
    static Parts Build(int model, float radius, float z);
    static std::string_view Name(int model);
};

} // namespace game
