#include "garage/ColorCahnger.h"

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "garage/ColorPalete.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/render/Renderer.h"

namespace game {

void ColorCahnger::Awake() {
    if (Colors.empty()) Colors = ColorPalete::Current();
}

void ColorCahnger::Start() { Refresh(); }

eng::Color ColorCahnger::PaletteColor(int index) const { return ColorPalete::At(Colors, index); }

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
}

void ColorCahnger::Refresh() {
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
    Tint.SetMainColor(PaletteColor(core::keys::TintColor(CarID, prefs).value_or(kDefaultTint)));
    Tint.SetFloat(eng::Material::DarkValueName, 1.0f);
    Apply();
}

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
