#include "shell/UIAudio.h"

#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/audio/SoundSource.h"
#include "platform/ui/Toggle.h"

namespace game {

void UIAudio::Start() {
    source = &gameObject().AddComponent<eng::SoundSource>();
    source->SetGroup("UI");
    sfx = !core::keys::SoundEffectsOff();
    if (!sfx && SFXSwitch) SFXSwitch->SetIsOnWithoutNotify(false);
}

void UIAudio::Update() { sfx = !core::keys::SoundEffectsOff(); }

void UIAudio::Play(const std::string& clip) {
    if (!sfx || !source || clip.empty()) return;
    source->PlayOneShot(clip);
    ++played_;
}

void UIAudio::SFXon() {
    const bool on = !SFXSwitch || SFXSwitch->isOn;
    core::keys::SetSoundEffectsOff(!on);
    sfx = on;
}

} // namespace game

using game::UIAudio;
CREST_COMPONENT(UIAudio) {
    t.Field("Click", &UIAudio::Click);
    t.Field("SprayPaint", &UIAudio::SprayPaint);
    t.Field("SprayShake", &UIAudio::SprayShake);
    t.Field("BuyCar", &UIAudio::BuyCar);
    t.Field("BuyUpgrade", &UIAudio::BuyUpgrade);
    t.Field("SFXSwitch", &UIAudio::SFXSwitch);
    t.Field("sfx", &UIAudio::sfx);
    t.Op("ClickPlay", &UIAudio::ClickPlay);
    t.Op("PaintPlay", &UIAudio::PaintPlay);
    t.Op("PaintShakePlay", &UIAudio::PaintShakePlay);
    t.Op("BuyCarPlay", &UIAudio::BuyCarPlay);
    t.Op("UpgradePlay", &UIAudio::UpgradePlay);
    t.Op("SFXon", &UIAudio::SFXon);
}
