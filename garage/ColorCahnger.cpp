/*
 * Paints a car: saved palette indices become colours on three materials, whose values are then
 * copied into the renderers of the zone objects, because a renderer draws with a material of its
 * own. Refresh leads from the store through RefreshPaint and Apply to ShowLayers, which builds the
 * vinyl overlay meshes on first use and afterwards only switches and recolours them. The zone and
 * tint previews change one material and push it without writing to the store. Colour lookups need
 * the palette that Awake settles, so Start does the first painting.
 */
#include "garage/ColorCahnger.h"

#include <algorithm>
#include <tuple>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "garage/ColorPalete.h"
#include "garage/DecalBase.h"
#include "garage/RimChanger.h"
#include "garage/VinylArt.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace game {

void ColorCahnger::Awake() {
    // A list set on the component wins; otherwise the current palette is copied, so a later change
    // to that palette does not reach this car.
    if (Colors.empty()) Colors = ColorPalete::Current();
}

void ColorCahnger::Start() {
    BuildRims();
    Refresh();
}

void ColorCahnger::BuildRims() {
    std::vector<eng::MeshRenderer*> renderers;
    // The renderers are collected before any rim object is created, so the loop does not meet its
    // own additions.
    gameObject().GetComponentsInChildren(renderers, true);
    for (eng::MeshRenderer* r : renderers)
        for (const eng::MeshShape& shape : r->shapes) {
            if (shape.kind != "wheel") continue;
            // Beside the wheel and where it is drawn, so the rims turn with it.
            eng::Transform& at = r->transform();
            eng::GameObject& o = gameObject().world().CreateObject(r->gameObject().name + "Rims", at.parent());
            o.tag = "Rim";
            o.transform().localPosition = at.localPosition;
            o.transform().localRotation = at.localRotation;
            o.transform().localScale = at.localScale;
            auto& rims = o.AddComponent<RimChanger>();
            rims.CarID = CarID;
            // The rims sit on the wheel's near face, smaller z being nearer the camera: a depth of
            // 0.3 gives -0.15, a flat wheel gives 0.
            rims.BuildModels(*r, shape.radius, shape.depth > 0.0f ? -0.5f * shape.depth : 0.0f, shape.position,
                             shape.rotation);
            // One rim object per renderer: the first wheel shape decides its radius and place, and
            // further wheel shapes there are passed over.
            break;
        }
}

eng::Color ColorCahnger::PaletteColor(int index) const { return ColorPalete::At(Colors, index); }

// Sets single values instead of assigning the whole material, so whatever else a renderer's
// material carries stays. With `withVinyls` an absent picture is copied as well, which is how a
// removed vinyl leaves the parts.
void ColorCahnger::Push(const std::vector<eng::ObjectRef>& objects, const eng::Material& look, bool withVinyls) {
    std::vector<eng::Renderer*> renderers;
    for (const eng::ObjectRef& ref : objects)
        if (eng::GameObject* o = ref.get()) o->GetComponentsInChildren(renderers, true);
    for (eng::Renderer* r : renderers) {
        eng::Material& m = r->material;
        m.SetMainColor(look.MainColor());
        m.SetFloat(eng::Material::DarkValueName, look.GetFloat(eng::Material::DarkValueName));
        if (!withVinyls) continue;
        m.SetColor(TopDecColor, look.GetColor(TopDecColor));
        m.SetColor(SideColor, look.GetColor(SideColor));
        m.SetTexture(TopDecal, look.GetTexture(TopDecal));
        m.SetTexture(DecalSide, look.GetTexture(DecalSide));
    }
}

void ColorCahnger::Apply() {
    Push(Zone1, M1, true);
    Push(Zone2, M2, true);
    Push(Windows, Tint, false);
    // The overlays read M1 and M2 only here, so a vinyl picture or colour changed on those
    // materials needs Apply, not just a push, to show on them.
    ShowLayers();
}

namespace {
// The triangles of `mesh` cut to the rows y0..y1: a vinyl layer covers only the
// band its picture paints, so the clear rest of the picture costs no pixels.
eng::Mesh ClipToRows(const eng::Mesh& mesh, float y0, float y1) {
    // Each triangle is cut first at the lower row, then at the upper one, corner by corner around
    // its outline. Only positions survive the cut; vertices come out white with empty texture
    // coordinates, which BuildLayers fills in afterwards.
    eng::Mesh out;
    std::vector<eng::Vec3> poly, next;
    auto clip = [&](float limit, bool keepAbove) {
        next.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const eng::Vec3 a = poly[i], b = poly[(i + 1) % poly.size()];
            const bool ina = keepAbove ? a.y >= limit : a.y <= limit;
            const bool inb = keepAbove ? b.y >= limit : b.y <= limit;
            if (ina) next.push_back(a);
            if (ina != inb) {
                // One end is inside and the other outside, so their heights differ and the
                // division cannot be by zero. An edge from y 1 to y 3 cut at 2 gives t = 0.5. The
                // new corner takes `limit` itself as its y, so rounding cannot push it off the
                // row.
                const float t = (limit - a.y) / (b.y - a.y);
                next.push_back({a.x + (b.x - a.x) * t, limit, a.z + (b.z - a.z) * t});
            }
        }
        poly.swap(next);
    };
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        poly = {mesh.vertices[mesh.indices[t]].position, mesh.vertices[mesh.indices[t + 1]].position,
                mesh.vertices[mesh.indices[t + 2]].position};
        clip(y0, true);
        clip(y1, false);
        // A triangle cut by straight rows stays convex, so a fan from corner 0 fills it: four
        // corners give 0-1-2 and 0-2-3. A triangle wholly outside the band leaves no corners and
        // adds nothing.
        for (std::size_t k = 1; k + 1 < poly.size(); ++k)
            out.AddTriangle({poly[0], eng::Color::White(), {}}, {poly[k], eng::Color::White(), {}},
                            {poly[k + 1], eng::Color::White(), {}});
    }
    return out;
}
} // namespace

// Works in two passes, since texture coordinates need the bounds of the whole car: the first
// collects outlines and bounds, the second cuts and places the overlays. The flag is set even when
// no part qualifies, so zones or shapes changed later are not picked up.
void ColorCahnger::BuildLayers() {
    layersBuilt_ = true;
    struct Part {
        eng::MeshRenderer* renderer;
        const eng::Material* look;
        eng::Mesh face; // the part's outline facing the camera
    };
    // Filled completely before the first overlay is created, so overlays never become parts
    // themselves.
    std::vector<Part> parts;
    std::vector<eng::MeshRenderer*> found;
    for (auto [zone, look] : {std::pair{&Zone1, &M1}, std::pair{&Zone2, &M2}})
        for (const eng::ObjectRef& ref : *zone)
            if (eng::GameObject* o = ref.get()) {
                found.clear();
                o->GetComponentsInChildren(found, true);
                for (eng::MeshRenderer* r : found) parts.push_back({r, look, {}});
            }
    // The outlines of every painted part and their joint bounds: one vinyl
    // runs across all parts of the car.
    eng::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (Part& part : parts)
        for (const eng::MeshShape& shape : part.renderer->shapes) {
            // The outline below applies scale and position only, so a rotated shape would land in
            // the wrong place and is left out, as are shapes with too few corners for an area.
            if (shape.kind != "polygon" || shape.points.size() < 3 || shape.rotation != eng::Vec3{}) continue;
            std::vector<eng::Vec2> outline;
            for (eng::Vec2 p : shape.points) {
                // These points are in the renderer's own space, without the object's transform, so
                // the joint bounds presume painted parts that share one local frame.
                outline.push_back({p.x * shape.scale.x + shape.position.x, p.y * shape.scale.y + shape.position.y});
                lo = {std::min(lo.x, outline.back().x), std::min(lo.y, outline.back().y)};
                hi = {std::max(hi.x, outline.back().x), std::max(hi.y, outline.back().y)};
            }
            // Just in front of the part's face toward the camera.
            const float z = shape.position.z - shape.depth * shape.scale.z * 0.5f - 0.004f;
            // A shape at z 0 with depth 0.2 and scale 1 gets its overlay at -0.104: half the
            // depth, plus a small gap that keeps the two surfaces from coinciding.
            part.face.Append(eng::shapes::Flat(outline, z, eng::Color::White()));
        }
    // The floor keeps the divisions below away from zero, for a flat outline and also when no
    // outline was found and the bounds are still inverted.
    const eng::Vec2 size{std::max(hi.x - lo.x, 1e-6f), std::max(hi.y - lo.y, 1e-6f)};
    // Turns picture rows, fractions counted from the top down, into heights counted upward, lower
    // one first as ClipToRows expects. With the top at 2 and a height of 2, rows 0.25 to 0.5
    // become y 1.0 to 1.5.
    auto rowsOf = [&](float top, float bottom) { return std::pair{hi.y - bottom * size.y, hi.y - top * size.y}; };
    const auto roof = rowsOf(VinylArt::kRoofTop, VinylArt::kRoofBottom);
    const auto side = rowsOf(VinylArt::kSideTop, VinylArt::kSideBottom);
    eng::World& world = gameObject().world();
    for (Part& part : parts) {
        if (part.face.Empty()) continue;
        eng::MeshRenderer& source = *part.renderer;
        eng::Transform& at = source.transform();
        auto make = [&](const char* suffix, int order, std::pair<float, float> rows) {
            eng::Mesh mesh = ClipToRows(part.face, rows.first, rows.second);
            // Coordinates are set after the cut and measured over the whole car, so the picture
            // runs on from part to part. On a car from x -2 to 2, a vertex at x 1 gets u 0.75
            // whichever part it is on; v is 0 at the highest point and 1 at the lowest.
            for (eng::Vertex& v : mesh.vertices)
                v.uv = {(v.position.x - lo.x) / size.x, 1.0f - (v.position.y - lo.y) / size.y};
            // Beside the part, not under it, so that painting the part leaves the layer alone.
            eng::GameObject& o = world.CreateObject(source.gameObject().name + suffix, at.parent());
            o.transform().localPosition = at.localPosition;
            o.transform().localRotation = at.localRotation;
            o.transform().localScale = at.localScale;
            // Hidden until ShowLayers finds a picture for it.
            o.SetActive(false);
            auto& r = o.AddComponent<eng::MeshRenderer>();
            r.sortingLayer = source.sortingLayer;
            // The roof layer is one step above the part and the side layer two, so the side vinyl
            // is drawn last where they overlap.
            r.sortingOrder = source.sortingOrder + order;
            r.sortGroup = source.sortGroup;
            r.poseFrom = source.poseFrom;
            r.SetMesh(std::move(mesh));
            return &r;
        };
        // `look` points at M1 or M2 itself, not at a copy, so each ShowLayers reads the present
        // values. The renderers belong to the world's objects, which must live as long as these
        // entries are used.
        layers_.push_back({make("TopVinyl", 1, roof), make("SideVinyl", 2, side), part.look});
    }
}

void ColorCahnger::ShowLayers() {
    if (!layersBuilt_) BuildLayers();
    for (const VinylLayer& layer : layers_) {
        for (auto [r, texture, colour] : {std::tuple{layer.top, TopDecal, TopDecColor}, std::tuple{layer.side, DecalSide, SideColor}}) {
            const std::shared_ptr<eng::Texture>& picture = layer.look->GetTexture(texture);
            // A plain car draws no layer at all.
            r->gameObject().SetActive(picture != nullptr);
            if (!picture) continue;
            // On an overlay the vinyl is the main picture and its colour the main colour; the dark
            // value is the zone's, so vinyl and paint darken together.
            r->material.SetMainTexture(picture);
            r->material.SetMainColor(layer.look->GetColor(colour));
            r->material.SetFloat(eng::Material::DarkValueName, layer.look->GetFloat(eng::Material::DarkValueName));
        }
    }
}

// RefreshPaint sets the colours first, then Apply pushes again with the pictures in place. A vinyl
// id of 0 or less yields a null picture, which clears the old one and hides its layer.
void ColorCahnger::Refresh() {
    RefreshPaint();
    core::SaveStore& prefs = core::Prefs();
    const auto topPicture = DecalBase::TextureOf(true, prefs.GetInt(core::keys::kVinilTop.Of(CarID)));
    const auto sidePicture = DecalBase::TextureOf(false, prefs.GetInt(core::keys::kVinilSide.Of(CarID)));
    for (eng::Material* m : {&M1, &M2}) {
        m->SetTexture(TopDecal, topPicture);
        m->SetTexture(DecalSide, sidePicture);
    }
    Apply();
}

// Does not call ShowLayers, so overlays are neither built nor recoloured here.
void ColorCahnger::RefreshPaint() {
    core::SaveStore& prefs = core::Prefs();
    const int c1 = core::keys::CarColor1(CarID, prefs);
    const int c2 = core::keys::CarColor2(CarID, prefs);
    M1.SetMainColor(PaletteColor(c1));
    // A one-zone car has no second paint of its own.
    M2.SetMainColor(PaletteColor(MaterialSize >= 2 ? c2 : c1));
    const eng::Color top = PaletteColor(core::keys::VinilTopColor(CarID, prefs));
    const eng::Color side = PaletteColor(core::keys::VinilSideColor(CarID, prefs));
    for (eng::Material* m : {&M1, &M2}) {
        m->SetFloat(eng::Material::DarkValueName, DarkValue);
        m->SetColor(TopDecColor, top);
        m->SetColor(SideColor, side);
    }
    // A car without a saved tint takes entry kDefaultTint, while a saved index outside the palette
    // falls to entry 0.
    Tint.SetMainColor(PaletteColor(core::keys::TintColor(CarID, prefs).value_or(kDefaultTint)));
    // The windows keep a dark value of 1 whatever DarkValue the body has.
    Tint.SetFloat(eng::Material::DarkValueName, 1.0f);
    Push(Zone1, M1, true);
    Push(Zone2, M2, true);
    Push(Windows, Tint, false);
}

// The store still holds the old index, so Refresh undoes a preview.
void ColorCahnger::SetZone1Color(int index) {
    M1.SetMainColor(PaletteColor(index));
    Push(Zone1, M1, true);
}

void ColorCahnger::SetZone2Color(int index) {
    M2.SetMainColor(PaletteColor(index));
    Push(Zone2, M2, true);
}

void ColorCahnger::SetTint(int index) {
    Tint.SetMainColor(PaletteColor(index));
    Push(Windows, Tint, false);
}

} // namespace game

using game::ColorCahnger;
// The materials are not registered, because Refresh fills them from the store.
CREST_COMPONENT(ColorCahnger) {
    t.Field("CarID", &ColorCahnger::CarID);
    t.Field("MaterialSize", &ColorCahnger::MaterialSize);
    t.Field("Zone1", &ColorCahnger::Zone1);
    t.Field("Zone2", &ColorCahnger::Zone2);
    t.Field("Windows", &ColorCahnger::Windows);
    t.Field("Colors", &ColorCahnger::Colors);
    t.Field("DarkValue", &ColorCahnger::DarkValue);
    t.Op("Refresh", &ColorCahnger::Refresh);
    t.Op("SetZone1Color", &ColorCahnger::SetZone1Color);
    t.Op("SetZone2Color", &ColorCahnger::SetZone2Color);
    t.Op("SetTint", &ColorCahnger::SetTint);
}
