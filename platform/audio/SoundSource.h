#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace eng {

class AudioSource;
class AudioSystem;

// The sound emitter of an object: a main clip (by library name) with loop,
// volume, pitch and start offset, plus overlapping one-shots, routed to a mixer
// group. It lives with its object: disabling the component or the object
// pauses everything it sounds and enabling resumes what was playing;
// destroying it stops it. Plain 2D sound unless `spatial` is on, in which case
// it sounds from the object's position towards the camera.
//
// Fields may be written directly (scene data, registry links) or through the
// setters; direct writes are picked up before the next Play or one-shot and at
// the end of every frame, the setters act at once.
class SoundSource : public Component {
public:
    std::string clip;           // name in the clip library; empty: none
    bool loop = false;
    float volume = 1.0f;        // [0, 1]
    float pitch = 1.0f;         // playback rate, [0.01, 8]
    bool playOnAwake = false;   // start the clip the first time the source is enabled
    float startTime = 0.0f;     // "time" in scene data: where the first play starts, seconds
    std::string group = "SFX";  // mixer group; empty: straight to the master
    bool spatial = false;       // off: heard the same wherever the camera is

    SoundSource();
    ~SoundSource() override;

    // Stopped: starts at time(). Paused: carries on. Playing: restarts from 0.
    void Play();
    void Stop();     // main clip and one-shots; rewinds
    void Pause();    // main clip and one-shots
    void UnPause();  // only when paused
    // Plays a clip once over whatever this source sounds, at volume × volumeScale.
    // Unknown names are reported in the log and play nothing.
    void PlayOneShot(const std::string& clipName);
    void PlayOneShot(std::string_view clipName, float volumeScale);
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

    // A different clip stops the main playback and rewinds.
    void SetClip(std::string_view clipName);
    void SetClip(const AudioClipPtr& newClip);
    // The clip the source holds (null before it has woken, or for an unknown name).
    AudioClipPtr currentClip() const;
    void SetLoop(bool on);
    void SetVolume(float value);
    void SetPitch(float value);
    void SetGroup(std::string_view name);
    void SetSpatial(bool on);

    // The main clip is playing on an enabled source; one-shots do not count.
    bool isPlaying() const;
    bool isPaused() const;
    // Position in the main clip in seconds; while stopped, where the next Play starts.
    float time() const;
    void SetTime(float seconds);
    int activeOneShots() const;

    // The engine source underneath (distance range, one-shot cap, mute), null
    // until the component has woken.
    AudioSource* Source() const { return source_.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    // Pushes fields that changed since they were last applied (all of them when asked).
    void Sync(bool all = false);
    // Once per frame from the system: fields and, for spatial sound, position.
    void FrameSync();
    void Release();

    struct Applied {
        std::string clip;
        std::string group;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool spatial = false;
    };

    AudioSystem* system_ = nullptr;
    std::unique_ptr<AudioSource> source_;
    Applied applied_;
    AudioClipPtr pendingClip_;  // handed over before the component woke
    bool firstEnableDone_ = false;
};

} // namespace eng
