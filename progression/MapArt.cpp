#include "progression/MapArt.h"

#include <string_view>

#include "platform/render/TextureRecipes.h"
#include "world/LandscapeArt.h"
#include "world/WorldLook.h"

namespace game {

namespace {
// Its own seed, so a map section is not the loading picture stretched.
std::uint32_t Seed(core::levelNames world) { return std::uint32_t(world) * 7u + 101u; }
} // namespace

eng::Image MapArt::PaintSection(core::levelNames world) {
    return PaintLandscape(WorldLook::For(world), kWidth, kHeight, Seed(world));
}

eng::Image MapArt::PaintStrip(core::levelNames world, bool above) {
    const eng::Image tall =
        PaintLandscape(WorldLook::For(world), kWidth, kHeight, Seed(world), above ? kMargin : 0, above ? 0 : kMargin);
    // Rows picked evenly from the margin, its two edge rows included, so the
    // strip ends exactly where the section begins.
    const int first = above ? 0 : kHeight, rows = above ? kSkyRows : kGroundRows;
    eng::Image strip(kWidth, rows);
    for (int r = 0; r < rows; ++r) {
        const int from = first + r * (kMargin - 1) / (rows - 1);
        for (int x = 0; x < kWidth; ++x) strip.At(x, r) = tall.At(x, from);
    }
    return strip;
}

namespace {
constexpr std::string_view kPrefix = "art/map/";

[[maybe_unused]] const bool kMapArt = [] {
    eng::TextureRecipes::Instance().Add(std::string(kPrefix), [](std::string_view name) {
        name.remove_prefix(kPrefix.size());
        const size_t slash = name.find('/');
        auto world = core::ParseEnum<core::levelNames>(name.substr(0, slash));
        if (!world) return eng::Image();
        if (slash == std::string_view::npos) return MapArt::PaintSection(*world);
        const std::string_view part = name.substr(slash + 1);
        if (part == "above" || part == "below") return MapArt::PaintStrip(*world, part == "above");
        // Higher still, as on a tall window: the sky's top colour, which the
        // strip above ends in.
        if (part == "sky") return eng::Image(2, 2, WorldLook::For(*world).skyTop);
        return eng::Image();
    });
    return true;
}();
} // namespace

} // namespace game
