#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace eng {
class Texture;
class MeshRenderer;
class Renderer;
} // namespace eng

namespace game {

// The paintable materials of a car model: `M1` and `M2` (the two paint zones,
// each with the roof and side vinyl layers "_TopDecal" / "_Decal_Side" in the
// colours "_TopDecColor" / "_Side_Color") and `Tint` (the windows), each with
// "_Color" and "_DarkValue". The renderers of the objects in Zone1, Zone2 and
// Windows draw with them. On start it puts the car's saved look on them from
// the store, in the garage and in every race alike; the garage previews by
// changing a material and calling Apply.
class ColorCahnger : public eng::Component {
public:
    static constexpr int kDefaultTint = 21;
    static constexpr std::string_view TopDecColor = "_TopDecColor";
    static constexpr std::string_view SideColor = "_Side_Color";
    static constexpr std::string_view TopDecal = "_TopDecal";
    static constexpr std::string_view DecalSide = "_Decal_Side";

    int CarID = 0;
    int MaterialSize = 1;                 // paint zones: 1 or 2
    std::vector<eng::ObjectRef> Zone1;    // objects whose renderers draw with M1
    std::vector<eng::ObjectRef> Zone2;    // ... with M2
    std::vector<eng::ObjectRef> Windows;  // ... with Tint
    std::vector<eng::Color> Colors;       // the palette; the garage's or the shipped one when empty
    float DarkValue = 1.0f;

    eng::Material M1, M2, Tint;

    void Awake() override;
    void Start() override;

    // The saved look from the store onto the materials and the car.
    void Refresh();
    // Only the saved colours, onto the painted parts: no vinyl pictures and no
    // vinyl layers (a still picture of the car, drawn without textures).
    void RefreshPaint();
    // The materials onto the renderers of their objects.
    void Apply();

    // Previews: a palette colour on one zone or on the windows, nothing saved.
    void SetZone1Color(int index);
    void SetZone2Color(int index);
    // Zone 2's preview for `zone` 2, zone 1's for anything else.
    void SetZoneColor(int zone, int index) { zone == 2 ? SetZone2Color(index) : SetZone1Color(index); }
    void SetTint(int index);

    // Palette entry `index`; an index outside the palette reads as entry 0.
    eng::Color PaletteColor(int index) const;

    // The vinyl layers drawn over one painted part: its outline facing the
    // camera, with the vinyl picture stretched over the whole car's painted
    // outline. Built once per car, so a dressed car draws two cached meshes
    // more per part and nothing is rebuilt while it drives.
    struct VinylLayer {
        eng::MeshRenderer* top = nullptr;
        eng::MeshRenderer* side = nullptr;
        const eng::Material* look = nullptr; // M1 or M2
    };
    const std::vector<VinylLayer>& vinylLayers() const { return layers_; }

private:
    static void Push(const std::vector<eng::ObjectRef>& objects, const eng::Material& look, bool withVinyls);
    void BuildLayers();
    // A rim switcher beside every wheel of the model.
    void BuildRims();
    void ShowLayers();

    std::vector<VinylLayer> layers_;
    bool layersBuilt_ = false;
};

} // namespace game
