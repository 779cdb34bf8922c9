#include "progression/MapArt.h"

#include <string_view>

#include "platform/render/TextureRecipes.h"
#include "world/LandscapeArt.h"
#include "world/WorldLook.h"

namespace game {

eng::Image MapArt::PaintSection(core::levelNames world) {
    // Its own seed, so a map section is not the loading picture stretched.
    return PaintLandscape(WorldLook::For(world), kWidth, kHeight, std::uint32_t(world) * 7u + 101u, kMargin, kMargin);
}

namespace {
constexpr std::string_view kPrefix = "art/map/";

[[maybe_unused]] const bool kMapArt = [] {
    eng::TextureRecipes::Instance().Add(std::string(kPrefix), [](std::string_view name) {
        auto world = core::ParseEnum<core::levelNames>(name.substr(kPrefix.size()));
        if (!world) return eng::Image();
        return MapArt::PaintSection(*world);
    });
    return true;
}();
} // namespace

} // namespace game
