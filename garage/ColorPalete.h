#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/math/Color.h"

namespace game {

// The one palette of the garage: every body paint, tint, vinyl and rim colour
// the player picks is an index into it. Entries 0-102 come from
// data/catalog/palette.json when the object is created (1-100 are twenty
// families of five shades, lightest first; 0 a mid grey, 101 near-black, 102
// white); a scene may size `Colors` larger, the extra entries stay its own.
class ColorPalete : public eng::Component {
public:
    static constexpr int kSize = 103;
    static constexpr int kFamilies = 20;
    static constexpr int kShades = 5;

    std::vector<eng::Color> Colors;

    void Awake() override;

    // Entry `index`; an index outside the list reads as entry 0.
    eng::Color Color(int index) const { return At(Colors, index); }
    static eng::Color At(const std::vector<eng::Color>& colors, int index);

    // Reads {"Colors": ["#RRGGBB", ...]}; false with `error` on a bad file,
    // leaving `out` as it was.
    static bool LoadPalette(const std::filesystem::path& file, std::vector<eng::Color>& out, std::string* error);
    // The shipped palette of the running game's data folder, read once.
    static const std::vector<eng::Color>& Shipped();

    // The palette of the running scene's garage, else the shipped one.
    static const std::vector<eng::Color>& Current();
};

} // namespace game
