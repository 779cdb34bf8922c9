#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioGroup.h"

namespace eng {

AudioSource::AudioSource(AudioDevice& device) : device_(&device) { device.Register(*this); }

AudioSource::~AudioSource() {
    if (device_) device_->Unregister(*this);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    if (device_ && voice_ >= 0) device_->ReleaseVoice(voice_);
    state_ = AudioSourceState::Stopped;
    time_ = 0.0f;
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    if (device_) device_->ApplyLoop(*this);
}

void AudioSource::SetVolume(float volume) {
    if (!std::isfinite(volume)) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == volume_) return;
    volume_ = volume;
    if (device_) device_->ApplyGains(*this);
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (pitch == pitch_) return;
    pitch_ = pitch;
    if (device_) device_->ApplyPitch(*this);
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    if (device_) device_->ApplyGains(*this);
}

void AudioSource::SetGroup(AudioGroup* group) {
    if (group == group_) return;
    group_ = group;
    if (device_) device_->ApplyGains(*this);
}

void AudioSource::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (device_) device_->SyncVoices(*this);
}

void AudioSource::SetSpatial(bool spatial) {
    if (spatial == spatial_) return;
    spatial_ = spatial;
    if (device_) device_->ApplySpatial(*this);
}

void AudioSource::SetPosition(Vec3 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return;
    position_ = position;
    if (spatial_ && device_) device_->ApplySpatial(*this);
}

void AudioSource::SetDistanceRange(float minDistance, float maxDistance) {
    if (!std::isfinite(minDistance) || !std::isfinite(maxDistance)) return;
    minDistance_ = std::max(minDistance, 0.01f);
    maxDistance_ = std::max(maxDistance, minDistance_);
    if (device_) device_->ApplySpatial(*this);
}

void AudioSource::SetMaxOneShots(int count) { maxOneShots_ = std::clamp(count, 1, 64); }

void AudioSource::SetTime(float seconds) {
    if (!clip_ || !std::isfinite(seconds) || seconds < 0.0f) {
        time_ = 0.0f;
    } else {
        const float length = clip_->Length();
        time_ = seconds < length ? seconds : (loop_ ? std::fmod(seconds, length) : length);
    }
    if (device_ && voice_ >= 0) device_->ApplySeek(*this);
}

void AudioSource::Play() {
    if (!device_ || !enabled_ || !clip_) return;
    if (state_ == AudioSourceState::Paused) {
        UnPause();
        return;
    }
    if (state_ == AudioSourceState::Playing) time_ = 0.0f;
    state_ = AudioSourceState::Playing;
    device_->StartMain(*this);
    // One-shots held by an earlier Pause go on with it.
    device_->SetPausedOneShots(*this, false);
    device_->SyncVoices(*this);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!device_ || !enabled_ || !clip) return;
    if (!std::isfinite(volumeScale) || volumeScale < 0.0f) volumeScale = 0.0f;
    device_->PlayOneShot(*this, clip, volumeScale);
}

void AudioSource::Pause() {
    if (state_ == AudioSourceState::Playing) state_ = AudioSourceState::Paused;
    if (device_) {
        device_->SetPausedOneShots(*this, true);
        device_->SyncVoices(*this);
    }
}

void AudioSource::UnPause() {
    if (state_ == AudioSourceState::Paused) state_ = AudioSourceState::Playing;
    if (device_) {
        device_->SetPausedOneShots(*this, false);
        device_->SyncVoices(*this);
    }
}

void AudioSource::Stop() {
    state_ = AudioSourceState::Stopped;
    time_ = 0.0f;
    if (device_) device_->ReleaseVoices(*this, true);
}

int AudioSource::ActiveOneShots() const { return device_ ? device_->OneShotCount(*this) : 0; }

float AudioSource::OutputGain() const {
    if (mute_) return 0.0f;
    return volume_ * (group_ ? group_->EffectiveVolume() : 1.0f);
}

void AudioSource::Advance(float dt) {
    if (!enabled_ || state_ != AudioSourceState::Playing || !clip_) return;
    const float length = clip_->Length();
    time_ += dt * pitch_;
    if (time_ < length) return;
    if (loop_) {
        time_ = std::fmod(time_, length);
    } else {
        state_ = AudioSourceState::Stopped;
        time_ = 0.0f;
        if (device_ && voice_ >= 0) device_->ReleaseVoice(voice_);
    }
}

} // namespace eng
