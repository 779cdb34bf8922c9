#pragma once
#include <string>

#include "platform/Component.h"

namespace eng {
class SoundSource;
class Toggle;
} // namespace eng

namespace game {

// A scene's looping background music, and the music switch (`Music` 1 = off).
// The options write the key from another object, so the player follows the
// stored value while the scene runs.
class MusicPlay : public eng::Component {
public:
    std::string Music;   // clip name
    float volume = 0.3f;
    eng::SoundSource* source = nullptr;  // made at start
    eng::Toggle* MusicOnOff = nullptr;   // optional

    void Start() override;
    void Update() override;

    void PlayMusic();
    void StopMusic();  // pauses
    void MusicTogle(); // from the switch

private:
    bool off_ = false;
};

} // namespace game
