#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSynth.h"

namespace eng {

class AudioGroup;
class AudioSource;
class SoundSource;

// The world's sound: one AudioDevice, the clip library by name (the synthesised
// defaults plus whatever the game adds), the mixer groups "Music", "SFX" and
// "UI" under the master, and the listener, which follows the camera. Sound runs
// on real time: the time scale neither stretches nor stops it, so pausing the
// game leaves pausing its sounds to the game.
class AudioSystem : public EngineSystem {
public:
    static constexpr std::string_view kMusic = "Music";
    static constexpr std::string_view kSfx = "SFX";
    static constexpr std::string_view kUi = "UI";

    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the device (silent when headless or CRESTLINE_NO_AUDIO is set) and
    // builds the clip library. Without a call the device opens on first use.
    // Calling it again reopens; sources, groups and clips carry over.
    void Open(bool headless);
    void Open(const AudioDeviceConfig& config);
    bool IsOpen() const { return opened_; }
    AudioDevice& Device();

    // --- Clips ---------------------------------------------------------------
    // Null for a name the library does not hold.
    AudioClipPtr Clip(std::string_view name);
    // Adds (or replaces) a clip under its own name; false for a null clip or an
    // empty name.
    bool AddClip(AudioClipPtr clip);
    bool HasClip(std::string_view name);
    // Every clip by name.
    const SoundSynth::ClipTable& Clips();

    // --- Groups --------------------------------------------------------------
    AudioGroup& Music() { return Group(kMusic); }
    AudioGroup& Sfx() { return Group(kSfx); }
    AudioGroup& Ui() { return Group(kUi); }
    // The group of that name. A name not met before makes a new group under
    // "SFX" (a car's engine mixer, say), so the sound-effects switch reaches it.
    AudioGroup& Group(std::string_view name);
    AudioGroup* FindGroup(std::string_view name);

    // The save-store switches `SFX` and `Music` (1 = off) are read by the game;
    // these only carry out what it decides. Sound effects cover "SFX" and "UI".
    void SetSfxMuted(bool muted);
    bool SfxMuted() const { return sfxMuted_; }
    void SetMusicMuted(bool muted);
    bool MusicMuted() const { return musicMuted_; }
    void SetMasterVolume(float volume) { Device().SetMasterVolume(volume); }

    // Plays a clip of the library once, routed to `group` ("SFX" unless told),
    // from no object in particular: for sounds that must outlive the object
    // that starts them. Unknown names are reported in the log and play nothing.
    void PlayOneShot(std::string_view clip, float volumeScale = 1.0f, std::string_view group = kSfx);

    // --- Listener ------------------------------------------------------------
    // The object the listener stands on in the running world: tagged
    // "MainCamera", else named "Main Camera" or "Camera"; null when there is none.
    GameObject* ListenerObject();

    // --- Frame ---------------------------------------------------------------
    // Once per frame with the real frame time (AfterLateUpdate does it): pushes
    // changed source fields and positions, moves the listener, advances playback.
    void Update(float realDelta);

    void AfterLateUpdate() override;
    void ObjectDestroyed(GameObject& object) override;

private:
    friend class SoundSource;
    void Register(SoundSource& source);
    void Unregister(SoundSource& source);
    void EnsureOpen();
    void EnsureClips();
    void EnsureGroups();
    AudioSource& ShotSource(AudioGroup* group);

    AudioDevice device_;
    SoundSynth::ClipTable clips_;
    bool clipsBuilt_ = false;
    bool opened_ = false;
    bool groupsMade_ = false;
    bool sfxMuted_ = false;
    bool musicMuted_ = false;
    std::vector<SoundSource*> sources_;
    // The system's own emitters for PlayOneShot, one per group used.
    std::vector<std::pair<AudioGroup*, std::unique_ptr<AudioSource>>> shots_;
    std::uint64_t listenerId_ = 0;  // 0: look for the camera again
    std::string listenerScene_;     // the scene the camera was found in
};

} // namespace eng
