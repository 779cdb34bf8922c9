#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "platform/Log.h"
#include "platform/audio/AudioGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/QuietSoundLibraries.h"

namespace eng {

namespace {
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::strcmp(v, "0") != 0;
}

// OpenAL refuses an offset at or past the end of the buffer.
float ClampOffset(const AudioClip& clip, float offset) {
    const float last = float(double(clip.SampleCount() - 1) / clip.SampleRate());
    return std::clamp(offset, 0.0f, last);
}
} // namespace

AudioDevice::AudioDevice() { SetVoiceCount(AudioDeviceConfig{}.maxVoices); }

AudioDevice::~AudioDevice() {
    DropOpenAL();
    for (AudioSource* s : sources_) {
        s->device_ = nullptr;
        s->voice_ = -1;
        s->group_ = nullptr;
    }
    sources_.clear();
    voices_.clear();
}

void AudioDevice::Open(const AudioDeviceConfig& config) {
    DropOpenAL();
    SetVoiceCount(std::clamp(config.maxVoices, 1, 256));
    // Every way this ends says so in one line of the log, and nothing else
    // reaches standard error.
    if (config.headless) {
        description_ = "silent: headless";
        Log::Info("Audio: " + description_);
        return;
    }
    if (EnvSet("CRESTLINE_NO_AUDIO")) {
        description_ = "silent: CRESTLINE_NO_AUDIO is set";
        Log::Info("Audio: " + description_);
        return;
    }
    QuietSoundLibraries::Apply();
    device_ = alcOpenDevice(config.deviceName);
    if (!device_) {
        description_ = "silent: no sound device";
        Log::Warning("Sound is off: no sound device could be opened");
        return;
    }
    context_ = alcCreateContext(device_, nullptr);
    if (!context_ || alcMakeContextCurrent(context_) != ALC_TRUE) {
        Log::Warning("Sound is off: the sound device could not be set up");
        if (context_) alcDestroyContext(context_);
        context_ = nullptr;
        alcCloseDevice(device_);
        device_ = nullptr;
        description_ = "silent: no audio context";
        return;
    }
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    nullDriver_ = drivers && std::strncmp(drivers, "null", 4) == 0;
    canDetectDisconnect_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect") == ALC_TRUE;
    const char* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    description_ = std::string("OpenAL: ") + (name ? name : "?") + (nullDriver_ ? " (null driver, no output)" : "");
    Log::Info("Audio: " + description_);

    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    const ALfloat orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    alListenerfv(AL_ORIENTATION, orientation);
    alListener3f(AL_POSITION, listener_.x, listener_.y, listener_.z);
    alListenerf(AL_GAIN, masterVolume_);
    uploaded_.reserve(64);

    // Whatever was sounding on the silent device is heard from here on.
    for (int i = 0; i < int(voices_.size()); ++i) {
        Voice& v = voices_[i];
        if (v.owner) StartVoice(i, v.oneShot ? v.time : v.owner->time_);
    }
}

void AudioDevice::Close() {
    if (!device_ && !context_) return;
    DropOpenAL();
    description_ = "silent: closed";
}

bool AudioDevice::AL() const {
    if (!context_) return false;
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
    return true;
}

void AudioDevice::DropOpenAL() {
    if (AL()) {
        for (Voice& v : voices_) {
            if (!v.name) continue;
            alSourceStop(v.name);
            alSourcei(v.name, AL_BUFFER, 0);
            alDeleteSources(1, &v.name);
            v.name = 0;
        }
        for (const AudioClip* clip : uploaded_) {
            alDeleteBuffers(1, &clip->buffer_);
            clip->buffer_ = 0;
            clip->owner_ = nullptr;
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    uploaded_.clear();
    if (device_) alcCloseDevice(device_);
    device_ = nullptr;
    context_ = nullptr;
    nullDriver_ = false;
    canDetectDisconnect_ = false;
    alSources_ = 0;
    for (Voice& v : voices_) v.name = 0;
}

void AudioDevice::SetVoiceCount(int count) {
    if (count == int(voices_.size())) return;
    // Sounding mains go virtual and pick up voices again in Update.
    for (int i = 0; i < int(voices_.size()); ++i) ReleaseVoice(i);
    if (AL()) {
        for (Voice& v : voices_)
            if (v.name) alDeleteSources(1, &v.name);
    }
    alSources_ = 0;
    voices_.assign(std::size_t(count), Voice{});
}

void AudioDevice::Update(float dt) {
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    if (canDetectDisconnect_ && AL()) {
        ALCint connected = 1;
        alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
        if (!connected) {
            Log::Warning("The audio device was lost; carrying on without sound");
            DropOpenAL();
            description_ = "silent: device lost";
        }
    }

    for (AudioSource* s : sources_) s->Advance(dt);

    for (int i = 0; i < int(voices_.size()); ++i) {
        Voice& v = voices_[i];
        if (!v.owner || !v.oneShot) continue;
        if (!v.owner->enabled_ || v.paused) continue;
        v.time += dt * v.owner->pitch_;
        if (v.time >= v.clip->Length()) ReleaseVoice(i);
    }

    const bool al = AL();
    for (AudioSource* s : sources_) {
        if (!s->IsPlaying() || !s->clip_) continue;
        if (s->voice_ < 0) {
            // Virtual sources take voices that have come free, never stealing.
            const int i = FreeVoice();
            if (i < 0) continue;
            Voice& v = voices_[i];
            v.owner = s;
            v.clip = s->clip_;
            v.oneShot = false;
            v.serial = ++serial_;
            s->voice_ = i;
            StartVoice(i, s->time_);
        } else if (al) {
            // OpenAL may run out of a clip a moment before the game's clock does;
            // a loop switched on in that moment must be started again.
            const Voice& v = voices_[s->voice_];
            if (!v.name) continue;
            ALint state = AL_PLAYING;
            alGetSourcei(v.name, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING && state != AL_PAUSED &&
                (s->loop_ || s->time_ < s->clip_->Length() - 0.05f))
                StartVoice(s->voice_, s->time_);
        }
    }
}

void AudioDevice::SetListenerPosition(Vec3 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return;
    listener_ = position;
    if (AL()) alListener3f(AL_POSITION, position.x, position.y, position.z);
}

void AudioDevice::SetMasterVolume(float volume) {
    if (!std::isfinite(volume)) return;
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AL()) alListenerf(AL_GAIN, masterVolume_);
}

AudioGroup& AudioDevice::Group(std::string_view name) {
    if (AudioGroup* g = FindGroup(name)) return *g;
    groups_.push_back(std::make_unique<AudioGroup>(*this, std::string(name)));
    return *groups_.back();
}

AudioGroup* AudioDevice::FindGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->Name() == name) return g.get();
    return nullptr;
}

void AudioDevice::Preload(const AudioClip& clip) {
    if (AL()) EnsureBuffer(clip);
}

AudioDevice::Stats AudioDevice::GetStats() const {
    Stats st;
    st.sources = int(sources_.size());
    for (const Voice& v : voices_) {
        if (!v.owner) continue;
        ++st.voicesInUse;
        if (v.oneShot) ++st.oneShots;
    }
    for (const AudioSource* s : sources_)
        if (s->IsPlaying() && s->voice_ < 0) ++st.virtualSources;
    st.alSources = alSources_;
    if (AL()) {
        for (const Voice& v : voices_) {
            if (!v.name) continue;
            ALint state = AL_STOPPED;
            alGetSourcei(v.name, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) ++st.alPlaying;
        }
    }
    st.alBuffers = int(uploaded_.size());
    st.stolen = stolen_;
    st.dropped = dropped_;
    return st;
}

void AudioDevice::RefreshGains() {
    if (!AL()) return;
    for (const Voice& v : voices_)
        if (v.owner && v.name) alSourcef(v.name, AL_GAIN, VoiceGain(v));
}

// --- sources and clips -------------------------------------------------------

void AudioDevice::Register(AudioSource& source) { sources_.push_back(&source); }

void AudioDevice::Unregister(AudioSource& source) {
    ReleaseVoices(source, true);
    auto it = std::find(sources_.begin(), sources_.end(), &source);
    if (it != sources_.end()) {
        *it = sources_.back();
        sources_.pop_back();
    }
}

void AudioDevice::ForgetClip(const AudioClip& clip) {
    auto it = std::find(uploaded_.begin(), uploaded_.end(), &clip);
    if (it != uploaded_.end()) {
        *it = uploaded_.back();
        uploaded_.pop_back();
    }
    if (clip.buffer_ && AL()) alDeleteBuffers(1, &clip.buffer_);
    clip.buffer_ = 0;
    clip.owner_ = nullptr;
}

unsigned AudioDevice::EnsureBuffer(const AudioClip& clip) {
    if (clip.owner_ == this) return clip.buffer_;
    if (clip.owner_) {
        // Buffers belong to one device; a second open device plays it silently.
        return 0;
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Audio: no buffer for clip '" + clip.Name() + "'");
        return 0;
    }
    // Nothing reaches a speaker through the null driver: a clip not made yet
    // stays unmade, and the voice plays silence of the same length.
    std::vector<std::int16_t> silence;
    std::span<const std::int16_t> samples;
    if (nullDriver_ && !clip.IsMade()) {
        silence.assign(clip.SampleCount(), 0);
        samples = silence;
    } else {
        samples = clip.Samples();
    }
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), ALsizei(samples.size() * sizeof(std::int16_t)),
                 clip.SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Warning("Audio: clip '" + clip.Name() + "' could not be uploaded");
        return 0;
    }
    clip.buffer_ = buffer;
    clip.owner_ = this;
    uploaded_.push_back(&clip);
    return buffer;
}

// --- voice pool --------------------------------------------------------------

bool AudioDevice::EnsureVoiceName(Voice& voice) {
    if (voice.name) return true;
    alGetError();
    ALuint name = 0;
    alGenSources(1, &name);
    if (alGetError() != AL_NO_ERROR) return false;  // the voice stays silent
    voice.name = name;
    ++alSources_;
    return true;
}

int AudioDevice::FreeVoice() const {
    // Voices that already have an OpenAL name first, so names are made only when needed.
    int fresh = -1;
    for (int i = 0; i < int(voices_.size()); ++i) {
        if (voices_[i].owner) continue;
        if (voices_[i].name || !context_) return i;
        if (fresh < 0) fresh = i;
    }
    return fresh;
}

int AudioDevice::OldestOneShot(const AudioSource* owner) const {
    int best = -1;
    for (int i = 0; i < int(voices_.size()); ++i) {
        const Voice& v = voices_[i];
        if (!v.owner || !v.oneShot || (owner && v.owner != owner)) continue;
        if (best < 0 || v.serial < voices_[best].serial) best = i;
    }
    return best;
}

int AudioDevice::PausedMainVoice() const {
    int best = -1;
    for (int i = 0; i < int(voices_.size()); ++i) {
        const Voice& v = voices_[i];
        if (!v.owner || v.oneShot || v.owner->IsPlaying()) continue;
        if (best < 0 || v.serial < voices_[best].serial) best = i;
    }
    return best;
}

int AudioDevice::OneShotCount(const AudioSource& source) const {
    int n = 0;
    for (const Voice& v : voices_)
        if (v.owner == &source && v.oneShot) ++n;
    return n;
}

int AudioDevice::AcquireMainVoice(AudioSource& source) {
    int i = FreeVoice();
    if (i < 0) i = OldestOneShot(nullptr);
    if (i < 0) i = PausedMainVoice();
    if (i < 0) return -1;  // plays on without a voice
    if (voices_[i].owner) {
        ++stolen_;
        ReleaseVoice(i);
    }
    Voice& v = voices_[i];
    v.owner = &source;
    v.clip = source.clip_;
    v.oneShot = false;
    v.paused = false;
    v.serial = ++serial_;
    source.voice_ = i;
    return i;
}

void AudioDevice::StartMain(AudioSource& source) {
    if (source.voice_ >= 0) {
        voices_[source.voice_].clip = source.clip_;
        StartVoice(source.voice_, source.time_);
    } else if (AcquireMainVoice(source) >= 0) {
        StartVoice(source.voice_, source.time_);
    }
}

bool AudioDevice::PlayOneShot(AudioSource& source, const AudioClipPtr& clip, float scale) {
    int i = -1;
    if (OneShotCount(source) >= source.maxOneShots_) i = OldestOneShot(&source);
    if (i < 0) i = FreeVoice();
    if (i < 0) i = OldestOneShot(nullptr);
    if (i < 0) i = PausedMainVoice();
    if (i < 0) {
        ++dropped_;
        return false;
    }
    if (voices_[i].owner) {
        ++stolen_;
        ReleaseVoice(i);
    }
    Voice& v = voices_[i];
    v.owner = &source;
    v.clip = clip;
    v.time = 0.0f;
    v.scale = scale;
    v.oneShot = true;
    v.paused = false;
    v.serial = ++serial_;
    StartVoice(i, 0.0f);
    return true;
}

void AudioDevice::ReleaseVoice(int index) {
    Voice& v = voices_[index];
    if (v.name && AL()) {
        alSourceStop(v.name);
        alSourcei(v.name, AL_BUFFER, 0);
    }
    if (v.owner && !v.oneShot) v.owner->voice_ = -1;
    v.owner = nullptr;
    v.oneShot = false;
    v.paused = false;
    v.time = 0.0f;
    v.scale = 1.0f;
    v.clip.reset();  // may free the clip, whose buffer is detached by now
}

void AudioDevice::ReleaseVoices(AudioSource& source, bool mainToo) {
    for (int i = 0; i < int(voices_.size()); ++i) {
        const Voice& v = voices_[i];
        if (v.owner == &source && (mainToo || v.oneShot)) ReleaseVoice(i);
    }
}

bool AudioDevice::ShouldRun(const Voice& voice) const {
    const AudioSource& s = *voice.owner;
    if (!s.enabled_) return false;
    return voice.oneShot ? !voice.paused : s.state_ == AudioSourceState::Playing;
}

float AudioDevice::VoiceGain(const Voice& voice) const {
    const float g = voice.owner->OutputGain() * (voice.oneShot ? voice.scale : 1.0f);
    return std::clamp(g, 0.0f, 1.0f);
}

void AudioDevice::StartVoice(int index, float offset) {
    Voice& v = voices_[index];
    if (!v.owner || !v.clip || !AL()) return;
    if (!EnsureVoiceName(v)) return;
    const ALuint buffer = EnsureBuffer(*v.clip);
    const AudioSource& s = *v.owner;
    alSourceStop(v.name);
    alSourcei(v.name, AL_BUFFER, ALint(buffer));
    if (!buffer) return;
    alSourcei(v.name, AL_LOOPING, !v.oneShot && s.loop_ ? AL_TRUE : AL_FALSE);
    alSourcef(v.name, AL_PITCH, s.pitch_);
    alSourcef(v.name, AL_GAIN, VoiceGain(v));
    alSourcei(v.name, AL_SOURCE_RELATIVE, s.spatial_ ? AL_FALSE : AL_TRUE);
    if (s.spatial_)
        alSource3f(v.name, AL_POSITION, s.position_.x, s.position_.y, s.position_.z);
    else
        alSource3f(v.name, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(v.name, AL_REFERENCE_DISTANCE, s.minDistance_);
    alSourcef(v.name, AL_MAX_DISTANCE, s.maxDistance_);
    alSourcef(v.name, AL_SEC_OFFSET, ClampOffset(*v.clip, offset));
    if (ShouldRun(v)) alSourcePlay(v.name);
}

void AudioDevice::SetPausedOneShots(const AudioSource& source, bool paused) {
    for (Voice& v : voices_)
        if (v.owner == &source && v.oneShot) v.paused = paused;
}

void AudioDevice::SyncVoices(AudioSource& source) {
    if (source.IsPlaying() && source.voice_ < 0 && source.clip_) {
        if (AcquireMainVoice(source) >= 0) StartVoice(source.voice_, source.time_);
    }
    if (!AL()) return;
    for (Voice& v : voices_) {
        if (v.owner != &source || !v.name) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(v.name, AL_SOURCE_STATE, &state);
        if (ShouldRun(v)) {
            if (state == AL_PLAYING) continue;
            if (state != AL_PAUSED)
                alSourcef(v.name, AL_SEC_OFFSET, ClampOffset(*v.clip, v.oneShot ? v.time : source.time_));
            alSourcePlay(v.name);
        } else if (state == AL_PLAYING) {
            alSourcePause(v.name);
        }
    }
}

void AudioDevice::ApplyGains(const AudioSource& source) {
    if (!AL()) return;
    for (const Voice& v : voices_)
        if (v.owner == &source && v.name) alSourcef(v.name, AL_GAIN, VoiceGain(v));
}

void AudioDevice::ApplyPitch(const AudioSource& source) {
    if (!AL()) return;
    for (const Voice& v : voices_)
        if (v.owner == &source && v.name) alSourcef(v.name, AL_PITCH, source.pitch_);
}

void AudioDevice::ApplyLoop(const AudioSource& source) {
    if (source.voice_ < 0 || !AL()) return;
    const Voice& v = voices_[source.voice_];
    if (v.name) alSourcei(v.name, AL_LOOPING, source.loop_ ? AL_TRUE : AL_FALSE);
}

void AudioDevice::ApplySeek(const AudioSource& source) {
    if (source.voice_ < 0 || !AL()) return;
    const Voice& v = voices_[source.voice_];
    if (v.name && v.clip) alSourcef(v.name, AL_SEC_OFFSET, ClampOffset(*v.clip, source.time_));
}

void AudioDevice::ApplySpatial(const AudioSource& source) {
    if (!AL()) return;
    for (const Voice& v : voices_) {
        if (v.owner != &source || !v.name) continue;
        alSourcei(v.name, AL_SOURCE_RELATIVE, source.spatial_ ? AL_FALSE : AL_TRUE);
        const Vec3 p = source.spatial_ ? source.position_ : Vec3{};
        alSource3f(v.name, AL_POSITION, p.x, p.y, p.z);
        alSourcef(v.name, AL_REFERENCE_DISTANCE, source.minDistance_);
        alSourcef(v.name, AL_MAX_DISTANCE, source.maxDistance_);
    }
}

} // namespace eng
