#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/audio/AudioGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSource.h"

namespace eng {

namespace {
// One-shots the system itself may sound at once per group: a burst of coin
// ticks or clicks must not cut each other off.
constexpr int kSystemShotsPerGroup = 8;
} // namespace

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
    // Sources of objects still alive go inert with the device; ours go first.
    shots_.clear();
    for (SoundSource* s : sources_) s->system_ = nullptr;
    sources_.clear();
}

void AudioSystem::Open(bool headless) {
    AudioDeviceConfig config;
    config.headless = headless;
    Open(config);
}

void AudioSystem::Open(const AudioDeviceConfig& config) {
    device_.Open(config);
    opened_ = true;
    EnsureGroups();
    // The emitters of the usual one-shots exist before the first frame needs them.
    ShotSource(device_.FindGroup(kSfx));
    ShotSource(device_.FindGroup(kUi));
    EnsureClips();
    // Clips are made and uploaded at their first play, not here: most runs sound
    // a handful of them, and a run that cannot be heard none at all.
}

void AudioSystem::EnsureOpen() {
    if (!opened_) Open(false);
}

AudioDevice& AudioSystem::Device() {
    EnsureOpen();
    return device_;
}

// ---------------------------------------------------------------- clips

void AudioSystem::EnsureClips() {
    if (clipsBuilt_) return;
    clipsBuilt_ = true;
    // Clips the game added before the library was built win over the defaults.
    for (auto& [name, clip] : SoundSynth::DeferredDefaultClips()) clips_.emplace(name, std::move(clip));
}

AudioClipPtr AudioSystem::Clip(std::string_view name) {
    EnsureClips();
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

bool AudioSystem::HasClip(std::string_view name) { return Clip(name) != nullptr; }

const SoundSynth::ClipTable& AudioSystem::Clips() {
    EnsureClips();
    return clips_;
}

bool AudioSystem::AddClip(AudioClipPtr clip) {
    if (!clip || clip->Name().empty()) {
        Log::Warning("Audio: a clip without a name cannot join the library");
        return false;
    }
    std::string name = clip->Name();
    if (opened_ && clip->IsMade()) device_.Preload(*clip);
    clips_.insert_or_assign(std::move(name), std::move(clip));
    return true;
}

// ---------------------------------------------------------------- groups

void AudioSystem::EnsureGroups() {
    if (groupsMade_) return;
    groupsMade_ = true;
    // Groups belong to the device; it makes them on first mention.
    for (std::string_view name : {kMusic, kSfx, kUi}) device_.Group(name).SetParent(nullptr);
}

AudioGroup* AudioSystem::FindGroup(std::string_view name) {
    EnsureGroups();
    return device_.FindGroup(name);
}

AudioGroup& AudioSystem::Group(std::string_view name) {
    EnsureGroups();
    if (AudioGroup* g = device_.FindGroup(name)) return *g;
    AudioGroup& g = device_.Group(name);
    g.SetParent(device_.FindGroup(kSfx));
    Log::Info("Audio: new mixer group '" + std::string(name) + "' under SFX");
    return g;
}

void AudioSystem::SetSfxMuted(bool muted) {
    sfxMuted_ = muted;
    Sfx().SetMute(muted);
    Ui().SetMute(muted);
}

void AudioSystem::SetMusicMuted(bool muted) {
    musicMuted_ = muted;
    Music().SetMute(muted);
}

// ---------------------------------------------------------------- one-shots

void AudioSystem::PlayOneShot(std::string_view clip, float volumeScale, std::string_view group) {
    AudioClipPtr c = Clip(clip);
    if (!c) {
        Log::Warning("Audio: no clip named '" + std::string(clip) + "'");
        return;
    }
    EnsureOpen();
    ShotSource(group.empty() ? nullptr : &Group(group)).PlayOneShot(c, volumeScale);
}

AudioSource& AudioSystem::ShotSource(AudioGroup* group) {
    for (auto& [shotGroup, source] : shots_)
        if (shotGroup == group) return *source;
    auto source = std::make_unique<AudioSource>(device_);
    source->SetGroup(group);
    source->SetMaxOneShots(kSystemShotsPerGroup);
    AudioSource& ref = *source;
    shots_.emplace_back(group, std::move(source));
    return ref;
}

// ---------------------------------------------------------------- listener

GameObject* AudioSystem::ListenerObject() {
    if (!World::HasCurrent()) return nullptr;
    World& world = World::Current();
    if (world.activeSceneName() != listenerScene_) {
        listenerScene_ = world.activeSceneName();
        listenerId_ = 0;
    }
    if (listenerId_) {
        GameObject* o = world.FindById(listenerId_);
        if (o && !o->destroyed() && o->activeInHierarchy()) return o;
        listenerId_ = 0;
    }
    GameObject* o = world.FindWithTag("MainCamera");
    if (!o) o = world.Find("Main Camera");
    if (!o) o = world.Find("Camera");
    if (o) listenerId_ = o->id();
    return o;
}

void AudioSystem::ObjectDestroyed(GameObject& object) {
    if (object.id() == listenerId_) listenerId_ = 0;
}

// ---------------------------------------------------------------- frame

void AudioSystem::Register(SoundSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(SoundSource& source) {
    auto it = std::find(sources_.begin(), sources_.end(), &source);
    if (it == sources_.end()) return;
    *it = sources_.back();
    sources_.pop_back();
}

void AudioSystem::Update(float realDelta) {
    if (!opened_) return;  // nothing can sound before the device is first used
    for (SoundSource* s : sources_) s->FrameSync();
    if (GameObject* camera = ListenerObject()) device_.SetListenerPosition(camera->transform().position());
    device_.Update(realDelta);
}

void AudioSystem::AfterLateUpdate() {
    if (!World::HasCurrent()) return;
    Update(World::Current().time().unscaledDeltaTime);
}

} // namespace eng
