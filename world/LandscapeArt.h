#pragma once
#include <cstdint>

#include "platform/render/Image.h"
#include "world/WorldLook.h"

namespace game {

// Paints a wide landscape of a world (sky, sun, clouds, three ridges, ground,
// road and the world's props) into an image: the loading pictures and menu
// backdrops are made this way, so the game ships without picture files.
eng::Image PaintLandscape(const WorldLook& look, int width, int height, std::uint32_t seed);

// The same landscape in a taller picture: `above` rows more sky over it and
// `below` rows more ground under it, the first `height`-row band unchanged, so
// that a view taller than the band can show the picture without bars.
eng::Image PaintLandscape(const WorldLook& look, int width, int height, std::uint32_t seed, int above, int below);

} // namespace game
