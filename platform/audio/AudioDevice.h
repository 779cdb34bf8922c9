#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/math/Vec.h"

#include <AL/alc.h>

namespace eng {

class AudioGroup;
class AudioSource;

// How to open the audio device.
struct AudioDeviceConfig {
    bool headless = false;             // automated runs: never make a sound
    int maxVoices = 32;                // OpenAL sources in the pool, one-shots included
    const char* deviceName = nullptr;  // null: the system default
};

// The sound output: the OpenAL device and context, the listener, the mixer
// groups and a fixed pool of voices that the sources borrow. Without a usable
// output (no device, CRESTLINE_NO_AUDIO=1, headless, a device unplugged while
// running) it works on as a silent device: every call is harmless and the
// sources keep their playing state and positions, so game logic that asks
// "is it playing" sees the same answers. A device that was never opened is
// silent too. Single-threaded, like the rest of the game.
class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens OpenAL unless told not to; falls back to the silent device (with a
    // warning in the log) when that fails. Sources and groups survive reopening.
    void Open(const AudioDeviceConfig& config = {});
    // Back to the silent device; playback state is kept.
    void Close();

    // True when OpenAL is in use (its "null" driver included).
    bool UsesOpenAL() const { return context_ != nullptr; }
    // True when nothing can reach a speaker.
    bool IsSilent() const { return !UsesOpenAL() || nullDriver_; }
    // What is playing the sound, or why nothing is, for the log and the status command.
    const std::string& Description() const { return description_; }

    // Once per frame with the real frame time: sound goes on while the game is
    // paused unless its sources are paused.
    void Update(float dt);

    void SetListenerPosition(Vec3 position);
    Vec3 ListenerPosition() const { return listener_; }
    // Clamped to [0, 1].
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }

    // The group of that name, made on first use; it lives as long as the device.
    AudioGroup& Group(std::string_view name);
    AudioGroup* FindGroup(std::string_view name) const;

    // Uploads the clip now rather than on its first play.
    void Preload(const AudioClip& clip);

    int MaxVoices() const { return int(voices_.size()); }

    struct Stats {
        int sources = 0;         // live AudioSource objects
        int voicesInUse = 0;     // pool voices sounding a main clip or a one-shot
        int oneShots = 0;
        int virtualSources = 0;  // playing without a voice
        int alSources = 0;       // OpenAL source names made (never more than MaxVoices)
        int alBuffers = 0;       // clips uploaded
        int alPlaying = 0;       // OpenAL sources actually playing right now
        std::uint64_t stolen = 0;   // voices taken from an older sound
        std::uint64_t dropped = 0;  // one-shots that found no voice
    };
    Stats GetStats() const;

    // Pushes volumes, mutes and group changes to every voice.
    void RefreshGains();

private:
    friend class AudioSource;
    friend class AudioClip;

    struct Voice {
        unsigned name = 0;             // OpenAL source, 0 on the silent device or not made yet
        AudioSource* owner = nullptr;  // null: free
        AudioClipPtr clip;
        float time = 0.0f;   // one-shots: position in the clip
        float scale = 1.0f;  // one-shots: volume scale
        std::uint64_t serial = 0;  // start order, for stealing the oldest
        bool oneShot = false;
        bool paused = false;  // one-shots: paused with their source
    };

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void ForgetClip(const AudioClip& clip);

    // Voice pool.
    int FreeVoice() const;
    int OldestOneShot(const AudioSource* owner) const;
    int PausedMainVoice() const;
    int AcquireMainVoice(AudioSource& source);
    void StartMain(AudioSource& source);
    bool PlayOneShot(AudioSource& source, const AudioClipPtr& clip, float scale);
    void ReleaseVoice(int index);
    void ReleaseVoices(AudioSource& source, bool mainToo);
    void StartVoice(int index, float offset);
    bool ShouldRun(const Voice& voice) const;
    float VoiceGain(const Voice& voice) const;
    void SetPausedOneShots(const AudioSource& source, bool paused);
    // Sources changed state: starts, pauses or resumes their voices to match.
    void SyncVoices(AudioSource& source);

    // Pushes one property of the source to its voices.
    void ApplyGains(const AudioSource& source);
    void ApplyPitch(const AudioSource& source);
    void ApplyLoop(const AudioSource& source);
    void ApplySeek(const AudioSource& source);
    void ApplySpatial(const AudioSource& source);
    int OneShotCount(const AudioSource& source) const;

    // Makes this device's context current; false on the silent device.
    bool AL() const;
    unsigned EnsureBuffer(const AudioClip& clip);
    bool EnsureVoiceName(Voice& voice);
    void DropOpenAL();
    void SetVoiceCount(int count);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool nullDriver_ = false;
    bool canDetectDisconnect_ = false;
    std::string description_ = "silent: not opened";
    Vec3 listener_{};
    float masterVolume_ = 1.0f;
    std::uint64_t serial_ = 0;
    std::uint64_t stolen_ = 0;
    std::uint64_t dropped_ = 0;
    int alSources_ = 0;
    std::vector<Voice> voices_;
    std::vector<AudioSource*> sources_;
    std::vector<const AudioClip*> uploaded_;
    std::vector<std::unique_ptr<AudioGroup>> groups_;
};

} // namespace eng
