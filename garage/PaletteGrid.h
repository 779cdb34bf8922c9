#pragma once
#include <string>

#include "platform/Component.h"

namespace game {

// The palette as buttons, laid out by families: twenty columns of five
// shades, lightest at the top, and a last column with white, the mid grey and
// near-black. Each swatch runs `Operation` of the garage controller (`Controller`) with its
// palette index (a paint zone, the tint, a vinyl or a rim colour). Built from
// the palette when the grid is created, so the scene lists one object, not 103.
class PaletteGrid : public eng::Component {
  public:
    eng::GameObject* Target = nullptr;      // the garage controller's object; "_Scripts" when unset
    std::string Controller = "NavigationS"; // the controller's type on Target
    std::string Operation;
    std::string NamePrefix = "Swatch"; // swatch i is named NamePrefix + i
    float SwatchSize = 30.0f;
    float Gap = 4.0f;

    void Awake() override;

    // Column and row of palette entry `index` in the grid.
    static void Cell(int index, int& column, int& row);
};

} // namespace game
