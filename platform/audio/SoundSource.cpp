#include "platform/audio/SoundSource.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/audio/AudioGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace eng {

SoundSource::SoundSource() = default;

SoundSource::~SoundSource() { Release(); }

void SoundSource::Release() {
    source_.reset();  // stops the main clip and every one-shot
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

// ---------------------------------------------------------------- life

void SoundSource::Awake() {
    system_ = &gameObject().world().System<AudioSystem>();
    system_->Register(*this);
    source_ = std::make_unique<AudioSource>(system_->Device());
    // Silent until OnEnable: a component that starts disabled must not sound.
    source_->SetEnabled(false);
    if (pendingClip_ && pendingClip_->Name() == clip) {
        source_->SetClip(pendingClip_);
        applied_.clip = clip;
    }
    pendingClip_.reset();
    Sync(true);
    source_->SetTime(startTime);
}

void SoundSource::OnEnable() {
    if (!source_) return;
    source_->SetEnabled(true);
    if (firstEnableDone_) return;
    firstEnableDone_ = true;
    if (playOnAwake) Play();
}

void SoundSource::OnDisable() {
    if (source_) source_->SetEnabled(false);
}

void SoundSource::OnDestroy() { Release(); }

// ---------------------------------------------------------------- fields

void SoundSource::Sync(bool all) {
    if (!source_ || !system_) return;
    if (clip != applied_.clip) {  // starts empty, like the source
        applied_.clip = clip;
        AudioClipPtr c = clip.empty() ? nullptr : system_->Clip(clip);
        if (!c && !clip.empty())
            Log::Warning("Audio: no clip named '" + clip + "' for the sound source of '" + gameObject().name + "'");
        source_->SetClip(std::move(c));
    }
    if (all || group != applied_.group) {
        applied_.group = group;
        source_->SetGroup(group.empty() ? nullptr : &system_->Group(group));
    }
    if (all || volume != applied_.volume) {
        applied_.volume = volume;
        source_->SetVolume(volume);
    }
    if (all || pitch != applied_.pitch) {
        applied_.pitch = pitch;
        source_->SetPitch(pitch);
    }
    if (all || loop != applied_.loop) {
        applied_.loop = loop;
        source_->SetLoop(loop);
    }
    if (all || spatial != applied_.spatial) {
        applied_.spatial = spatial;
        source_->SetSpatial(spatial);
    }
}

void SoundSource::FrameSync() {
    Sync();
    if (source_ && spatial) source_->SetPosition(transform().position());
}

void SoundSource::SetClip(std::string_view clipName) {
    clip = clipName;
    Sync();
}

void SoundSource::SetClip(const AudioClipPtr& newClip) {
    clip = newClip ? newClip->Name() : std::string();
    if (!source_) {
        pendingClip_ = newClip;  // taken at Awake while `clip` still names it
        return;
    }
    // The clip itself, which need not be in the library.
    applied_.clip = clip;
    source_->SetClip(newClip);
}

AudioClipPtr SoundSource::currentClip() const { return source_ ? source_->Clip() : nullptr; }

void SoundSource::SetLoop(bool on) {
    loop = on;
    Sync();
}

void SoundSource::SetVolume(float value) {
    if (!std::isfinite(value)) return;
    volume = std::clamp(value, 0.0f, 1.0f);
    Sync();
}

void SoundSource::SetPitch(float value) {
    if (!std::isfinite(value)) return;
    pitch = std::clamp(value, AudioSource::kMinPitch, AudioSource::kMaxPitch);
    Sync();
}

void SoundSource::SetGroup(std::string_view name) {
    group = name;
    Sync();
}

void SoundSource::SetSpatial(bool on) {
    spatial = on;
    Sync();
}

// ---------------------------------------------------------------- playback

void SoundSource::Play() {
    if (!source_) return;
    Sync();
    if (spatial) source_->SetPosition(transform().position());
    source_->Play();
}

void SoundSource::Stop() {
    if (source_) source_->Stop();
}

void SoundSource::Pause() {
    if (source_) source_->Pause();
}

void SoundSource::UnPause() {
    if (source_) source_->UnPause();
}

void SoundSource::PlayOneShot(const std::string& clipName) { PlayOneShot(std::string_view(clipName), 1.0f); }

void SoundSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    if (!source_ || !system_) return;
    AudioClipPtr c = system_->Clip(clipName);
    if (!c) {
        Log::Warning("Audio: no clip named '" + std::string(clipName) + "' for a one-shot on '" + gameObject().name +
                     "'");
        return;
    }
    PlayOneShot(c, volumeScale);
}

void SoundSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!source_) return;
    Sync();
    if (spatial) source_->SetPosition(transform().position());
    source_->PlayOneShot(oneShot, volumeScale);
}

bool SoundSource::isPlaying() const { return source_ && source_->IsPlaying(); }

bool SoundSource::isPaused() const { return source_ && source_->IsPaused(); }

float SoundSource::time() const { return source_ ? source_->Time() : startTime; }

void SoundSource::SetTime(float seconds) {
    if (!source_) {
        if (std::isfinite(seconds)) startTime = std::max(seconds, 0.0f);
        return;
    }
    Sync();  // the offset belongs to the clip the fields name
    source_->SetTime(seconds);
}

int SoundSource::activeOneShots() const { return source_ ? source_->ActiveOneShots() : 0; }

} // namespace eng

using eng::SoundSource;
CREST_COMPONENT(SoundSource) {
    t.Field("clip", &SoundSource::clip);
    t.Field("loop", &SoundSource::loop);
    t.Field("volume", &SoundSource::volume);
    t.Field("pitch", &SoundSource::pitch);
    t.Field("playOnAwake", &SoundSource::playOnAwake);
    t.Field("time", &SoundSource::startTime);
    t.Field("group", &SoundSource::group);
    t.Field("spatial", &SoundSource::spatial);
    t.Op("Play", &SoundSource::Play);
    t.Op("Stop", &SoundSource::Stop);
    t.Op("Pause", &SoundSource::Pause);
    t.Op("UnPause", &SoundSource::UnPause);
    t.Op("PlayOneShot", static_cast<void (SoundSource::*)(const std::string&)>(&SoundSource::PlayOneShot));
}
