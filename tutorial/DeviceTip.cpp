/*
 * Keeps a tip's text matched to the input device last used: Start sets the phrase at once, and
 * Update sets it again only when the device differs from the one in shown_.
 */
#include "tutorial/DeviceTip.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/input/Input.h"

namespace game {
namespace {
int DeviceInUse(const eng::World& world) {
    const auto* input = world.FindSystem<eng::Input>();
    // Without an input system the keyboard text is used.
    if (!input) return 1;
    switch (input->lastDevice()) {
    case eng::InputDevice::Pointer: return 0;
    case eng::InputDevice::Keyboard: return 1;
    case eng::InputDevice::Gamepad: return 2;
    }
    return 1;
}
} // namespace

std::string DeviceTip::PhraseFor(const std::string& base, int device) {
    // For the base "Jump", device 0 gives "Jump", 1 "JumpKeys" and 2 "JumpPad".
    if (device == 1) return base + "Keys";
    if (device == 2) return base + "Pad";
    return base;
}

void DeviceTip::Apply(int device) {
    // Recorded even without a text component, so Update does not retry until the device changes.
    shown_ = device;
    if (auto* text = gameObject().GetComponent<eng::LocalizedText>()) text->SetPhrase(PhraseFor(phrase, device));
}

void DeviceTip::Start() { Apply(DeviceInUse(gameObject().world())); }

void DeviceTip::Update() {
    if (const int device = DeviceInUse(gameObject().world()); device != shown_) Apply(device);
}

} // namespace game

using game::DeviceTip;
CREST_COMPONENT(DeviceTip) { t.Field("phrase", &DeviceTip::phrase); }
