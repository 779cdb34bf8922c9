#include "world/WatherControl.h"

#include "core/SaveKeys.h"
#include "platform/Links.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "world/TrackBuilder.h"

namespace game {
namespace {
void SetDark(eng::GameObject* root, float value, const eng::GameObject* except = nullptr) {
    if (!root) return;
    std::vector<eng::Renderer*> renderers;
    root->GetComponentsInChildren(renderers, true);
    for (eng::Renderer* r : renderers) {
        if (except && r->transform().IsChildOf(except->transform())) continue;
        r->material.SetFloat(eng::Material::DarkValueName, value);
    }
}
// The city races at night and the cave under its roof: the lamps stay lit
// whatever the sky says.
bool DarkTrack(const eng::World& world) {
    const TrackBuilder* track = TrackBuilder::Find(world);
    return track && (track->World == core::levelNames::City || track->World == core::levelNames::Cave);
}
} // namespace

WatherControl* WatherControl::OnCarrier(const eng::World& world) {
    eng::GameObject* carrier = world.FindIncludingInactive("MissionsGO");
    return carrier ? carrier->GetComponent<WatherControl>() : nullptr;
}

void WatherControl::SkyToCar(eng::GameObject* car) {
    const eng::World& world = gameObject().world();
    if (DarkTrack(world)) return;
    const WatherControl* control = OnCarrier(world);
    if (!control) control = this;
    eng::Links::Call(eng::Links::InTree(car, "ShadowControl"), "LampsBySky", eng::Value(int(control->CurrentSky)));
}

void WatherControl::ChangeWather() {
    const core::SaveStore& prefs = core::Prefs();
    eng::World& world = gameObject().world();
    const int sky = core::keys::RaceSky(prefs);
    if (sky == 0) CurrentSky = core::SkyBoxSet::Sunn;
    if (sky == 1) CurrentSky = core::SkyBoxSet::Rain;

    eng::GameObject* rain = world.FindIncludingInactive("Rain");
    eng::GameObject* snow = world.FindIncludingInactive("Snow");
    switch (core::keys::RaceWeather(prefs)) {
    case 0:
        if (rain) rain->SetActive(false);
        if (snow) snow->SetActive(false);
        break;
    case 1:
        if (rain) rain->SetActive(true);
        break;
    case 2:
        if (snow) snow->SetActive(true);
        break;
    default: break;
    }

    // A car made before the sky was known hears it now.
    if (!DarkTrack(world)) eng::Links::CallAll(world, "ShadowControl", "LampsBySky", eng::Value(int(CurrentSky)));
    switch (CurrentSky) {
    case core::SkyBoxSet::Rain:
        Env = kRainEnv;
        CloudsV = kRainClouds;
        break;
    case core::SkyBoxSet::Sunn:
        Env = 1.0f;
        CloudsV = 1.0f;
        break;
    case core::SkyBoxSet::Random: return;
    }
    ShowSky();
    Darken(Env, CloudsV);
}

void WatherControl::ShowSky() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    const std::vector<eng::Color>& sky = CurrentSky == core::SkyBoxSet::Rain ? RainSkybox : DaySkybox;
    if (sky.empty()) {
        // The world's own day sky.
        if (TrackBuilder* track = TrackBuilder::Find(gameObject().world())) track->ApplySky();
        return;
    }
    cam->sky = true;
    cam->skyTop = sky[0];
    cam->skyHorizon = sky.size() > 1 ? sky[1] : sky[0];
    cam->skyBelow = cam->skyHorizon;
    cam->backgroundColor = cam->skyHorizon;
}

void WatherControl::Darken(float env, float clouds) {
    eng::World& world = gameObject().world();
    eng::GameObject* cloudObject = Clouds ? Clouds : world.FindIncludingInactive("BackdropClouds");
    if (Materials.empty()) {
        if (TrackBuilder* track = TrackBuilder::Find(world)) SetDark(&track->gameObject(), env, cloudObject);
    } else {
        for (eng::GameObject* o : Materials) SetDark(o, env, cloudObject);
    }
    SetDark(cloudObject, clouds);
}

} // namespace game

using game::WatherControl;
CREST_COMPONENT(WatherControl) {
    t.Field("NoShadows", &WatherControl::NoShadows);
    t.Field("CurrentSky", &WatherControl::CurrentSky);
    t.Op("SkyToCar", &WatherControl::SkyToCar);
    t.Field("Env", &WatherControl::Env);
    t.Field("CloudsV", &WatherControl::CloudsV);
    t.Field("ShadowTakeMaterials", &WatherControl::ShadowTakeMaterials);
    t.Field("Clouds", &WatherControl::Clouds);
    t.Field("DaySkybox", &WatherControl::DaySkybox);
    t.Field("RainSkybox", &WatherControl::RainSkybox);
    t.Field("NightSkybox", &WatherControl::NightSkybox);
    t.Field("Materials", &WatherControl::Materials);
    t.Field("MO", &WatherControl::MO);
    t.Op("ChangeWather", &WatherControl::ChangeWather);
}
