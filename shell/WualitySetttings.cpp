#include "shell/WualitySetttings.h"

#include "core/SaveStore.h"
#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Links.h"
#include "platform/i18n/Localization.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Utf8.h"

namespace game {
namespace {
void ShowWhileNamed(eng::GameObject* control, const eng::InputField* field) {
    if (!control || !field) return;
    const bool show = WualitySetttings::IsUsableName(field->text);
    if (control->activeSelf() != show) control->SetActive(show);
}
} // namespace

bool WualitySetttings::IsUsableName(std::string_view name) {
    return name.find_first_not_of(" \t\r\n") != std::string_view::npos;
}

void WualitySetttings::Start() {
    core::SaveStore& prefs = core::Prefs();
    if (core::keys::TutorialStage(prefs) == 0 && PlayerNameTutorial) PlayerNameTutorial->SetText(kDefaultName);
    if (core::keys::HasPlayerName(prefs) && PlayerName) PlayerName->SetText(core::keys::PlayerName(prefs));
    SystemLang = eng::Localization::Instance().DeviceLanguage();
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
}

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
}
