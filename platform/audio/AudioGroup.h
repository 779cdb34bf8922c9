#pragma once
#include <string>

namespace eng {

class AudioDevice;

// A mixer group ("Music", "SFX", "UI", ...): a volume and a mute switch applied
// on top of every source routed to it. Groups may nest (an engine group inside
// "SFX"); they belong to the device and live as long as it does.
class AudioGroup {
public:
    AudioGroup(AudioDevice& device, std::string name);
    AudioGroup(const AudioGroup&) = delete;
    AudioGroup& operator=(const AudioGroup&) = delete;

    const std::string& Name() const { return name_; }

    // Clamped to [0, 1]; takes effect at once on everything that sounds.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetMute(bool mute);
    bool Mute() const { return mute_; }

    // False (and nothing changes) when the parent would make a loop.
    bool SetParent(AudioGroup* parent);
    AudioGroup* Parent() const { return parent_; }

    // Product of the volumes up the chain, 0 when any group in it is muted.
    float EffectiveVolume() const;

private:
    AudioDevice& device_;
    std::string name_;
    float volume_ = 1.0f;
    bool mute_ = false;
    AudioGroup* parent_ = nullptr;
};

} // namespace eng
