#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace eng {
class InputField;
}

namespace game {

// The garage's settings controller. For now it runs the player-name windows:
// the name asked once after the tutorial (which ends the onboarding,
// `Tutorial` 0 -> 1) and the name field of the options.
class WualitySetttings : public eng::Component {
public:
    // Names are shown in cup standings and on a vinyl; longer ones are cut.
    static constexpr int kNameLimit = 16;
    static constexpr const char* kDefaultName = "Player";

    eng::InputField* PlayerName = nullptr;
    eng::GameObject* PlayerNameOK = nullptr;
    eng::InputField* PlayerNameTutorial = nullptr;
    eng::GameObject* PlayerNameTutorialButtonOK = nullptr;

    void Start() override;
    void Update() override;

    void OpenPlayerNameWindow();
    void SetPlayerName();

    // The free case and the advert tries become claimable at once after the
    // tutorial; the timed rewards are not in the game yet, so this only says so.
    void ResetRewardCountdowns();

    // The device's language by name ("English", "Russian", ...), read at start.
    std::string SystemLang;

    // Once per profile (until `SystemLangSet`): the device language if the game
    // has it, else English, made current and stored in `Localis`; a language
    // already stored stays.
    static void ChooseFirstLanguage(const std::string& systemLanguage);

    // Makes the language stored in `Localis` current (the tutorial, the
    // first scene a player sees, carries this component for it too).
    static void ApplyStoredLanguage();

    // A name with something to show (not empty, not only blanks).
    static bool IsUsableName(std::string_view name);

private:
    static void StoreName(const eng::InputField& field);
};

} // namespace game
