#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/math/Color.h"

namespace game {

// Puts a car's saved paint on its model: zone 1 gets palette colour `CarColor1`
// + car id, zone 2 (cars with MaterialSize 2) `CarColor2` + car id, the windows
// `TintColor` + car id (palette entry 21 when the key is missing), and the
// vinyl colours go on the paint materials for the vinyl layers. Runs on start;
// the garage showroom calls Refresh after a change and the Set operations for
// previews. The palette is data/catalog/palette.json unless `Colors` is set.
class CarLook : public eng::Component {
public:
    static constexpr int kDefaultTint = 21;

    int CarID = 0;
    int MaterialSize = 1;
    std::vector<eng::ObjectRef> Zone1;    // objects whose renderers carry paint zone 1
    std::vector<eng::ObjectRef> Zone2;
    std::vector<eng::ObjectRef> Windows;
    std::vector<eng::Color> Colors;       // the palette
    float DarkValue = 1.0f;

    void Awake() override;
    void Start() override;

    void Refresh();
    // Previews: a palette colour on one zone or on the windows, nothing saved.
    void SetZone1Color(int index);
    void SetZone2Color(int index);
    void SetTint(int index);

    // Palette entry `index`; an index outside the palette reads as entry 0.
    eng::Color PaletteColor(int index) const;
    // Reads {"Colors": ["#RRGGBB", ...]}; false with `error` on a bad file.
    static bool LoadPalette(const std::filesystem::path& file, std::vector<eng::Color>& out, std::string* error);

private:
    static void Paint(const std::vector<eng::ObjectRef>& objects, eng::Color color, float dark);
};

} // namespace game
