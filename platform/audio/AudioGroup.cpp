#include "platform/audio/AudioGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"

namespace eng {

AudioGroup::AudioGroup(AudioDevice& device, std::string name) : device_(device), name_(std::move(name)) {}

void AudioGroup::SetVolume(float volume) {
    if (!std::isfinite(volume)) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == volume_) return;
    volume_ = volume;
    device_.RefreshGains();
}

void AudioGroup::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    device_.RefreshGains();
}

bool AudioGroup::SetParent(AudioGroup* parent) {
    for (AudioGroup* g = parent; g; g = g->parent_)
        if (g == this) return false;
    parent_ = parent;
    device_.RefreshGains();
    return true;
}

float AudioGroup::EffectiveVolume() const {
    float v = 1.0f;
    for (const AudioGroup* g = this; g; g = g->parent_) {
        if (g->mute_) return 0.0f;
        v *= g->volume_;
    }
    return v;
}

} // namespace eng
