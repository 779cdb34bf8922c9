#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/math/Vec.h"

namespace eng {

class AudioDevice;
class AudioGroup;

enum class AudioSourceState { Stopped, Playing, Paused };

// One sound emitter: a main clip with loop, volume, pitch and position in the
// clip, plus overlapping one-shots. The playback state is kept here and advanced
// by AudioDevice::Update, so it behaves the same whether or not any sound comes
// out. Voices (the OpenAL sources) are borrowed from the device's pool only while
// something sounds; a source that cannot get one keeps playing silently and picks
// one up when it frees. The device must be alive while the source is used; when
// the device goes first, the source becomes inert.
class AudioSource {
public:
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 8.0f;
    static constexpr int kDefaultMaxOneShots = 4;

    explicit AudioSource(AudioDevice& device);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // A different clip stops the main playback and rewinds; one-shots go on.
    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& Clip() const { return clip_; }
    void SetLoop(bool loop);
    bool Loop() const { return loop_; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    // Playback rate, clamped to [kMinPitch, kMaxPitch]; one-shots follow it too.
    void SetPitch(float pitch);
    float Pitch() const { return pitch_; }
    void SetMute(bool mute);
    bool Mute() const { return mute_; }
    // Null routes straight to the master volume.
    void SetGroup(AudioGroup* group);
    AudioGroup* Group() const { return group_; }

    // A disabled source is silent and frozen: nothing advances and Play is
    // ignored; enabling it again carries on where it stood.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    // Non-spatial sources (the default) sound the same wherever the listener is.
    void SetSpatial(bool spatial);
    bool Spatial() const { return spatial_; }
    void SetPosition(Vec3 position);
    Vec3 Position() const { return position_; }
    // Full volume up to `minDistance`, fading to `maxDistance`.
    void SetDistanceRange(float minDistance, float maxDistance);

    // One-shots this source may sound at once; a further one replaces its oldest.
    void SetMaxOneShots(int count);
    int MaxOneShots() const { return maxOneShots_; }

    // Position in the main clip in seconds. While stopped it is where the next
    // Play starts (0 after Stop, the end of the clip or a new clip); while
    // playing or paused it seeks. Clamped into the clip; stays 0 without a clip.
    void SetTime(float seconds);
    float Time() const { return time_; }

    // Stopped: starts at Time(). Paused: carries on. Playing: restarts from 0.
    void Play();
    // Plays `clip` once over whatever sounds, at Volume() × volumeScale.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    void Pause();    // main clip and one-shots
    void UnPause();  // only when paused
    void Stop();     // main clip and one-shots; rewinds

    AudioSourceState State() const { return state_; }
    // The main clip is playing (and the source is enabled); one-shots do not count.
    bool IsPlaying() const { return enabled_ && state_ == AudioSourceState::Playing; }
    bool IsPaused() const { return state_ == AudioSourceState::Paused; }
    int ActiveOneShots() const;
    // The main clip holds a voice of the pool (a silent device has voices too).
    bool HasVoice() const { return voice_ >= 0; }
    // The gain the main clip is mixed at: volume, mute and groups (master not included).
    float OutputGain() const;

private:
    friend class AudioDevice;
    void Advance(float dt);

    AudioDevice* device_;
    AudioClipPtr clip_;
    AudioGroup* group_ = nullptr;
    Vec3 position_{};
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float time_ = 0.0f;
    float minDistance_ = 5.0f;
    float maxDistance_ = 100.0f;
    int maxOneShots_ = kDefaultMaxOneShots;
    int voice_ = -1;  // index into the device's voice pool, -1 while virtual
    AudioSourceState state_ = AudioSourceState::Stopped;
    bool loop_ = false;
    bool mute_ = false;
    bool enabled_ = true;
    bool spatial_ = false;
};

} // namespace eng
