#include "garage/CarLook.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/render/Renderer.h"

namespace game {

bool CarLook::LoadPalette(const std::filesystem::path& file, std::vector<eng::Color>& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = file.string() + ": " + why;
        return false;
    };
    std::ifstream in(file);
    if (!in) return fail("cannot be read");
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("Colors") || !doc["Colors"].is_array())
        return fail("expected {\"Colors\": [...]}");
    std::vector<eng::Color> colors;
    eng::LoadContext ctx;
    for (std::size_t i = 0; i < doc["Colors"].size(); ++i) {
        eng::Color c;
        std::string why;
        if (!eng::FieldCodec<eng::Color>::Read(doc["Colors"][i], c, ctx, why))
            return fail("colour " + std::to_string(i) + ": " + why);
        colors.push_back(c);
    }
    out = std::move(colors);
    return true;
}

void CarLook::Awake() {
    if (!Colors.empty()) return;
    std::string error;
    auto file = gameObject().world().loader().dataDir() / "catalog" / "palette.json";
    if (!LoadPalette(file, Colors, &error)) eng::Log::Error("car look: " + error);
}

void CarLook::Start() { Refresh(); }

eng::Color CarLook::PaletteColor(int index) const {
    if (Colors.empty()) return eng::Color::White();
    if (index < 0 || index >= int(Colors.size())) index = 0;
    return Colors[std::size_t(index)];
}

void CarLook::Paint(const std::vector<eng::ObjectRef>& objects, eng::Color color, float dark) {
    std::vector<eng::Renderer*> renderers;
    for (const eng::ObjectRef& ref : objects) {
        eng::GameObject* o = ref.get();
        if (!o) continue;
        renderers.clear();
        o->GetComponentsInChildren(renderers, true);
        for (eng::Renderer* r : renderers) {
            r->material.SetMainColor(color);
            r->material.SetFloat(eng::Material::DarkValueName, dark);
        }
    }
}

void CarLook::Refresh() {
    core::SaveStore& prefs = core::Prefs();
    const int c1 = core::keys::CarColor1(CarID, prefs);
    const int c2 = core::keys::CarColor2(CarID, prefs);
    Paint(Zone1, PaletteColor(c1), DarkValue);
    Paint(Zone2, PaletteColor(MaterialSize >= 2 ? c2 : c1), DarkValue);
    Paint(Windows, PaletteColor(core::keys::TintColor(CarID, prefs).value_or(kDefaultTint)), 1.0f);
    // The vinyl layers' colours ride on the paint materials.
    const eng::Color top = PaletteColor(core::keys::VinilTopColor(CarID, prefs));
    const eng::Color side = PaletteColor(core::keys::VinilSideColor(CarID, prefs));
    std::vector<eng::Renderer*> renderers;
    for (const auto* zone : {&Zone1, &Zone2})
        for (const eng::ObjectRef& ref : *zone)
            if (eng::GameObject* o = ref.get()) o->GetComponentsInChildren(renderers, true);
    for (eng::Renderer* r : renderers) {
        r->material.SetColor("_TopDecColor", top);
        r->material.SetColor("_Side_Color", side);
    }
}

void CarLook::SetZone1Color(int index) { Paint(Zone1, PaletteColor(index), DarkValue); }

void CarLook::SetZone2Color(int index) { Paint(Zone2, PaletteColor(index), DarkValue); }

void CarLook::SetTint(int index) { Paint(Windows, PaletteColor(index), 1.0f); }

} // namespace game

using game::CarLook;
CREST_COMPONENT(CarLook) {
    t.Field("CarID", &CarLook::CarID);
    t.Field("MaterialSize", &CarLook::MaterialSize);
    t.Field("Zone1", &CarLook::Zone1);
    t.Field("Zone2", &CarLook::Zone2);
    t.Field("Windows", &CarLook::Windows);
    t.Field("Colors", &CarLook::Colors);
    t.Field("DarkValue", &CarLook::DarkValue);
    t.Op("Refresh", &CarLook::Refresh);
    t.Op("SetZone1Color", &CarLook::SetZone1Color);
    t.Op("SetZone2Color", &CarLook::SetZone2Color);
    t.Op("SetTint", &CarLook::SetTint);
}
