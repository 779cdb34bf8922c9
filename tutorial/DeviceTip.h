#pragma once
#include <string>

#include "platform/Component.h"

namespace game {

// A tutorial tip that names the controls of the device the player uses: the
// on-screen pedals for touch and mouse (the phrase itself), the keys on a
// keyboard (the phrase + "Keys") and the triggers and stick on a game
// controller (the phrase + "Pad"). It sets the phrase of the LocalizedText on
// its object, and changes it when the player switches devices.
class DeviceTip : public eng::Component {
public:
    std::string phrase;

    void Start() override;
    void Update() override;

    // The phrase for a device: 0 pointer, 1 keyboard, 2 game controller.
    static std::string PhraseFor(const std::string& base, int device);

private:
    void Apply(int device);
    int shown_ = -1;
};

} // namespace game
