#include "shell/WualitySetttings.h"

#include "core/SaveStore.h"
#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Links.h"
#include "platform/i18n/Localization.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Utf8.h"

#include <SDL_keyboard.h>

namespace game {
namespace {
void ShowWhileNamed(eng::GameObject* control, const eng::InputField* field) {
    if (!control || !field) return;
    const bool show = WualitySetttings::IsUsableName(field->text);
    if (control->activeSelf() != show) control->SetActive(show);
}

void Quietly(eng::Toggle* toggle, bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
}
void Quietly(eng::Slider* slider, float value) {
    if (slider) {
        slider->SetValueWithoutNotify(value);
        slider->Refresh();
    }
}
bool On(const eng::Toggle* toggle) { return toggle && toggle->isOn; }

void Step(eng::Slider* slider, int direction) {
    if (!slider) return;
    const float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 10.0f;
    slider->SetValue(slider->value + float(direction) * step);
    slider->Refresh();
}

using core::keys::DriveAction;
} // namespace

std::string WualitySetttings::KeyName(int scancode, int action) {
    if (scancode > 0 && scancode < SDL_NUM_SCANCODES) {
        const char* name = SDL_GetScancodeName(SDL_Scancode(scancode));
        if (name && *name) return name;
    }
    // The keys a fresh profile drives with: an arrow and its letter.
    switch (action) {
    case 1: return "Up / W";
    case 2: return "Down / S";
    case 3: return "Left / A";
    case 4: return "Right / D";
    default: return "?";
    }
}

bool WualitySetttings::IsUsableName(std::string_view name) {
    return name.find_first_not_of(" \t\r\n") != std::string_view::npos;
}

void WualitySetttings::Start() {
    core::SaveStore& prefs = core::Prefs();
    if (core::keys::TutorialStage(prefs) == 0 && PlayerNameTutorial) PlayerNameTutorial->SetText(kDefaultName);
    if (core::keys::HasPlayerName(prefs) && PlayerName) PlayerName->SetText(core::keys::PlayerName(prefs));
    CheckFpsLock();
    SystemLang = eng::Localization::Instance().DeviceLanguage();
    inOptions = false;
    // Off by code before anyone listens: `SetRes` ignores it with inOptions clear.
    if (Resolution && core::keys::HalfResolution(prefs)) Resolution->SetIsOnWithoutNotify(false);
    if (HighDetails && core::keys::BackdropDetail(prefs) == 1) HighDetails->SetIsOnWithoutNotify(false);
    if (Crowd && core::keys::CrowdsOff(prefs)) Crowd->SetIsOnWithoutNotify(false);
    ApplyStoredLanguage();
    ChooseFirstLanguage(SystemLang);
}

void WualitySetttings::ChooseFirstLanguage(const std::string& systemLanguage) {
    core::SaveStore& prefs = core::Prefs();
    if (core::keys::SystemLanguageApplied(prefs)) return;
    // A language stored before (by hand or by an older build) is the player's
    // choice: the device does not overrule it.
    if (!core::keys::Language(prefs).empty()) {
        core::keys::SetSystemLanguageApplied(prefs);
        return;
    }
    eng::Localization& loc = eng::Localization::Instance();
    std::string chosen = eng::Localization::kFallback;
    for (const std::string& name : loc.languages())
        if (name == systemLanguage) {
            chosen = name;
            break;
        }
    loc.SetLanguage(chosen);
    core::keys::SetLanguage(chosen, prefs);
    core::keys::SetSystemLanguageApplied(prefs);
    eng::Log::Info("first start: language " + chosen + " (device: " + systemLanguage + ")");
}

void WualitySetttings::ApplyStoredLanguage() {
    // Nothing stored yet: the phrase tables keep their own choice.
    const std::string language = core::keys::Language();
    if (!language.empty()) eng::Localization::Instance().SetLanguage(language);
}

void WualitySetttings::Update() {
    // An empty name cannot be confirmed.
    ShowWhileNamed(PlayerNameTutorialButtonOK, PlayerNameTutorial);
    ShowWhileNamed(PlayerNameOK, PlayerName);
    if (!listening_) return;
    // The press that opened the listening (Enter on a focused button) is not the new key.
    if (listenFrames_++ == 0) return;
    const eng::Input& in = gameObject().world().System<eng::Input>();
    if (!in.anyKeyDown()) return;
    if (in.GetKeyDown(SDL_SCANCODE_ESCAPE)) {
        StopListening();
        return;
    }
    for (int code = SDL_SCANCODE_A; code < SDL_NUM_SCANCODES; ++code) {
        if (!in.GetKeyDown(SDL_Scancode(code))) continue;
        // Enter, Space and the function keys run the menus and the window.
        if (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER || code == SDL_SCANCODE_SPACE ||
            code == SDL_SCANCODE_F11 || code == SDL_SCANCODE_F12 || code == SDL_SCANCODE_LALT || code == SDL_SCANCODE_RALT)
            continue;
        core::keys::SetKeyBinding(DriveAction(listening_), code);
        StopListening();
        return;
    }
}

void WualitySetttings::ShowKeys() {
    eng::Text* labels[] = {GasKey, BrakeKey, TiltLeftKey, TiltRightKey};
    for (int action = 1; action <= 4; ++action) {
        eng::Text* label = labels[action - 1];
        if (!label) continue;
        label->text = action == listening_ ? eng::Localization::Instance().Get("PressAKey")
                                           : KeyName(core::keys::KeyBinding(DriveAction(action)), action);
    }
}

void WualitySetttings::StopListening() {
    listening_ = 0;
    // The menus see Escape before this component does, so it is safe to hand back now.
    if (CloseButton) CloseButton->cancelKey = true;
    ShowKeys();
}

void WualitySetttings::ListenKey(int action) {
    if (action < 1 || action > 4) {
        eng::Log::Warning("options: no driving action " + std::to_string(action) + " to bind");
        return;
    }
    listening_ = action;
    listenFrames_ = 0;
    if (CloseButton) CloseButton->cancelKey = false;
    ShowKeys();
}

void WualitySetttings::SetOptSlider() {
    inOptions = true;
    if (FPSWindow) FPSWindow->SetActive(false);
    const core::SaveStore& prefs = core::Prefs();
    Quietly(ShadowQ, float(core::keys::ShadowQuality(prefs)));
    Quietly(HighDetails, core::keys::BackdropDetail(prefs) != 1);
    Quietly(Crowd, !core::keys::CrowdsOff(prefs));
    Quietly(Resolution, !core::keys::HalfResolution(prefs));
    Quietly(FPS, core::keys::FrameRateTarget(prefs) == 60);
    Quietly(MusicSwitch, !core::keys::MusicOff(prefs));
    Quietly(SFXSwitch, !core::keys::SoundEffectsOff(prefs));
    Quietly(FullScreenSwitch, core::keys::FullScreen(prefs));
    Quietly(GhostSwitch, core::keys::GhostShow(prefs));
    Quietly(SoundVolume, core::keys::Volume(core::keys::SoundKind::Effects, prefs));
    Quietly(MusicVolume, core::keys::Volume(core::keys::SoundKind::Music, prefs));
    StopListening();
}

void WualitySetttings::OptionsExit() {
    inOptions = false;
    StopListening();
}

void WualitySetttings::ShadowSetting(float quality) {
    const int q = int(quality);
    core::keys::SetShadowQuality(q);
    // The garage car shows the choice at once; race cars read it when they start.
    eng::Links::CallAll(gameObject().world(), "ShadowControl", "ShadowChange", eng::Value(q));
}

void WualitySetttings::HDBG() { core::keys::SetLowDetailBackdrop(!On(HighDetails)); }

void WualitySetttings::CrowdToggle() { core::keys::SetCrowdsOff(!On(Crowd)); }

void WualitySetttings::SetRes() {
    // A toggle set by code while the options are closed changes nothing.
    if (!inOptions) return;
    core::keys::SetHalfResolution(!On(Resolution));
    eng::Log::Info(On(Resolution) ? "1111" : "2222");
}

void WualitySetttings::OpenSetFps() {
    if (On(FPS)) {
        if (FPSWindow) FPSWindow->SetActive(true);
        return;
    }
    core::keys::SetFrameRateTarget(false);
}

void WualitySetttings::SetFpsLock() { core::keys::SetFrameRateTarget(On(FPS)); }

void WualitySetttings::ConfirmFps() {
    SetFpsLock();
    if (FPSWindow) FPSWindow->SetActive(false);
}

void WualitySetttings::CancelFps() {
    // The switch must not say 60 while the game keeps 30.
    Quietly(FPS, core::keys::FrameRateTarget() == 60);
    if (FPSWindow) FPSWindow->SetActive(false);
}

void WualitySetttings::CheckFpsLock() {
    // The game paces frames by the stored target; here only the switch follows it.
    switch (core::keys::FrameRateTarget()) {
    case 60: Quietly(FPS, true); break;
    case 30: Quietly(FPS, false); break;
    default: break;
    }
}

void WualitySetttings::SetLang(const std::string& language) {
    eng::Localization& loc = eng::Localization::Instance();
    if (!loc.SetLanguage(language)) {
        eng::Log::Warning("options: the game has no language '" + language + "'");
        return;
    }
    core::keys::SetLanguage(language);
}

void WualitySetttings::MusicTogle() { core::keys::SetMusicOff(!On(MusicSwitch)); }
void WualitySetttings::SFXon() { core::keys::SetSoundEffectsOff(!On(SFXSwitch)); }
void WualitySetttings::FullScreenTogle() { core::keys::SetFullScreen(On(FullScreenSwitch)); }
void WualitySetttings::GhostTogle() { core::keys::SetGhostShow(On(GhostSwitch)); }
void WualitySetttings::SetSoundVolume(float volume) { core::keys::SetVolume(core::keys::SoundKind::Effects, volume); }
void WualitySetttings::SetMusicVolume(float volume) { core::keys::SetVolume(core::keys::SoundKind::Music, volume); }
void WualitySetttings::SoundVolumeDown() { Step(SoundVolume, -1); }
void WualitySetttings::SoundVolumeUp() { Step(SoundVolume, 1); }
void WualitySetttings::MusicVolumeDown() { Step(MusicVolume, -1); }
void WualitySetttings::MusicVolumeUp() { Step(MusicVolume, 1); }
void WualitySetttings::ShadowDown() { Step(ShadowQ, -1); }
void WualitySetttings::ShadowUp() { Step(ShadowQ, 1); }

void WualitySetttings::OpenPlayerNameWindow() {
    if (PlayerName) PlayerName->SetText(core::keys::PlayerName());
}

void WualitySetttings::StoreName(const eng::InputField& field) {
    if (!IsUsableName(field.text)) {
        eng::Log::Warning("player name: an empty name is not stored");
        return;
    }
    const std::string name = eng::utf8::Sanitise(field.text);
    core::keys::SetPlayerName(eng::utf8::Prefix(name, kNameLimit));
}

void WualitySetttings::SetPlayerName() {
    core::SaveStore& prefs = core::Prefs();
    if (core::keys::TutorialStage(prefs) == 0) {
        if (!PlayerNameTutorial) {
            eng::Log::Error("player name: the window after the tutorial has no name field");
            return;
        }
        // The onboarding only moves on with a name stored.
        if (!IsUsableName(PlayerNameTutorial->text)) {
            eng::Log::Warning("player name: an empty name is not stored");
            return;
        }
        ResetRewardCountdowns();
        StoreName(*PlayerNameTutorial);
        core::keys::SetTutorialStage(1, prefs);
        return;
    }
    if (!PlayerName) {
        eng::Log::Error("player name: the options have no name field");
        return;
    }
    StoreName(*PlayerName);
}

void WualitySetttings::ResetRewardCountdowns() {
    // A new player's first free case and advert tries are there at once.
    eng::World& world = gameObject().world();
    eng::Links::Call(world, "RewardTimeCheck", "ResetTime");
    eng::Links::Call(world, "RewarDailyCheck", "ResetAll");
}

} // namespace game

using game::WualitySetttings;
CREST_COMPONENT(WualitySetttings) {
    t.Field("SystemLang", &WualitySetttings::SystemLang);
    t.Field("PlayerName", &WualitySetttings::PlayerName);
    t.Field("PlayerNameOK", &WualitySetttings::PlayerNameOK);
    t.Field("PlayerNameTutorial", &WualitySetttings::PlayerNameTutorial);
    t.Field("PlayerNameTutorialButtonOK", &WualitySetttings::PlayerNameTutorialButtonOK);
    t.Op("OpenPlayerNameWindow", &WualitySetttings::OpenPlayerNameWindow);
    t.Op("SetPlayerName", &WualitySetttings::SetPlayerName);
    t.Op("ResetRewardCountdowns", &WualitySetttings::ResetRewardCountdowns);
    t.Field("ShadowQ", &WualitySetttings::ShadowQ);
    t.Field("Crowd", &WualitySetttings::Crowd);
    t.Field("HighDetails", &WualitySetttings::HighDetails);
    t.Field("Resolution", &WualitySetttings::Resolution);
    t.Field("FPS", &WualitySetttings::FPS);
    t.Field("FPSWindow", &WualitySetttings::FPSWindow);
    t.Field("MusicSwitch", &WualitySetttings::MusicSwitch);
    t.Field("SFXSwitch", &WualitySetttings::SFXSwitch);
    t.Field("FullScreenSwitch", &WualitySetttings::FullScreenSwitch);
    t.Field("GhostSwitch", &WualitySetttings::GhostSwitch);
    t.Field("SoundVolume", &WualitySetttings::SoundVolume);
    t.Field("MusicVolume", &WualitySetttings::MusicVolume);
    t.Field("GasKey", &WualitySetttings::GasKey);
    t.Field("BrakeKey", &WualitySetttings::BrakeKey);
    t.Field("TiltLeftKey", &WualitySetttings::TiltLeftKey);
    t.Field("TiltRightKey", &WualitySetttings::TiltRightKey);
    t.Field("CloseButton", &WualitySetttings::CloseButton);
    t.Field("inOptions", &WualitySetttings::inOptions);
    t.Op("SetOptSlider", &WualitySetttings::SetOptSlider);
    t.Op("OptionsExit", &WualitySetttings::OptionsExit);
    t.Op("ShadowSetting", &WualitySetttings::ShadowSetting);
    t.Op("HDBG", &WualitySetttings::HDBG);
    t.Op("CrowdToggle", &WualitySetttings::CrowdToggle);
    t.Op("SetRes", &WualitySetttings::SetRes);
    t.Op("OpenSetFps", &WualitySetttings::OpenSetFps);
    t.Op("SetFpsLock", &WualitySetttings::SetFpsLock);
    t.Op("ConfirmFps", &WualitySetttings::ConfirmFps);
    t.Op("CancelFps", &WualitySetttings::CancelFps);
    t.Op("CheckFpsLock", &WualitySetttings::CheckFpsLock);
    t.Op("SetLang", &WualitySetttings::SetLang);
    t.Op("MusicTogle", &WualitySetttings::MusicTogle);
    t.Op("SFXon", &WualitySetttings::SFXon);
    t.Op("FullScreenTogle", &WualitySetttings::FullScreenTogle);
    t.Op("GhostTogle", &WualitySetttings::GhostTogle);
    t.Op("SetSoundVolume", &WualitySetttings::SetSoundVolume);
    t.Op("SetMusicVolume", &WualitySetttings::SetMusicVolume);
    t.Op("ListenKey", &WualitySetttings::ListenKey);
    t.Op("SoundVolumeDown", &WualitySetttings::SoundVolumeDown);
    t.Op("SoundVolumeUp", &WualitySetttings::SoundVolumeUp);
    t.Op("MusicVolumeDown", &WualitySetttings::MusicVolumeDown);
    t.Op("MusicVolumeUp", &WualitySetttings::MusicVolumeUp);
    t.Op("ShadowDown", &WualitySetttings::ShadowDown);
    t.Op("ShadowUp", &WualitySetttings::ShadowUp);
}
