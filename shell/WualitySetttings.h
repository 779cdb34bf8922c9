#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace eng {
class Button;
class InputField;
class Slider;
class Text;
class Toggle;
}

namespace game {

// The garage's settings controller: the options window, whose every switch
// writes its stored key at once, and the player-name windows (the name asked
// once after the tutorial, which ends the onboarding, `Tutorial` 0 -> 1).
class WualitySetttings : public eng::Component {
public:
    // Names are shown in cup standings and on a vinyl; longer ones are cut.
    static constexpr int kNameLimit = 16;
    static constexpr const char* kDefaultName = "Player";

    eng::InputField* PlayerName = nullptr;
    eng::GameObject* PlayerNameOK = nullptr;
    eng::InputField* PlayerNameTutorial = nullptr;
    eng::GameObject* PlayerNameTutorialButtonOK = nullptr;

    // The options window's controls; any may be missing.
    eng::Slider* ShadowQ = nullptr;
    eng::Toggle* Crowd = nullptr;
    eng::Toggle* HighDetails = nullptr;
    eng::Toggle* Resolution = nullptr;
    eng::Toggle* FPS = nullptr;
    eng::GameObject* FPSWindow = nullptr;
    eng::Toggle* MusicSwitch = nullptr;
    eng::Toggle* SFXSwitch = nullptr;
    eng::Toggle* FullScreenSwitch = nullptr;
    eng::Toggle* GhostSwitch = nullptr;
    eng::Slider* SoundVolume = nullptr;
    eng::Slider* MusicVolume = nullptr;
    // The key names shown on the binding buttons, gas, brake, tilt left, tilt right.
    eng::Text* GasKey = nullptr;
    eng::Text* BrakeKey = nullptr;
    eng::Text* TiltLeftKey = nullptr;
    eng::Text* TiltRightKey = nullptr;
    // Escape closes the window, except while a key is being asked for.
    eng::Button* CloseButton = nullptr;
    bool inOptions = false;

    void Start() override;
    void Update() override;

    // The options window opens (every control takes its stored value, silently) and closes.
    void SetOptSlider();
    void OptionsExit();
    void ShadowSetting(float quality);
    void HDBG();
    void CrowdToggle();
    void SetRes();
    void OpenSetFps();
    void SetFpsLock();
    // The window behind the 60 fps switch: confirming stores 60, cancelling
    // (or Escape) turns the switch back off; either closes it.
    void ConfirmFps();
    void CancelFps();
    void CheckFpsLock();
    void SetLang(const std::string& language);
    void MusicTogle();
    void SFXon();
    void FullScreenTogle();
    void GhostTogle();
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);
    // The keys' way to move a slider: a tenth of its range (a step of a whole-number one).
    void SoundVolumeDown();
    void SoundVolumeUp();
    void MusicVolumeDown();
    void MusicVolumeUp();
    void ShadowDown();
    void ShadowUp();
    // The next key pressed drives this action (1 gas, 2 brake, 3 tilt left,
    // 4 tilt right); Escape keeps the old one.
    void ListenKey(int action);
    int listening() const { return listening_; }
    // What a binding button says: the key's name, or the default keys.
    static std::string KeyName(int scancode, int action);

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
    void ShowKeys();
    void StopListening();
    int listening_ = 0;
    int listenFrames_ = 0;
};

} // namespace game
