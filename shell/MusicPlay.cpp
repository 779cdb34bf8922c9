#include "shell/MusicPlay.h"

#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSource.h"
#include "platform/ui/Toggle.h"

namespace game {

void MusicPlay::Start() {
    source = &gameObject().AddComponent<eng::SoundSource>();
    source->SetGroup(eng::AudioSystem::kMusic);
    off_ = core::keys::MusicOff();
    if (!off_) PlayMusic();
    else if (MusicOnOff) MusicOnOff->SetIsOnWithoutNotify(false);
}

void MusicPlay::Update() {
    const bool off = core::keys::MusicOff();
    if (off == off_) return;
    off_ = off;
    if (off) StopMusic();
    else PlayMusic();
}

void MusicPlay::PlayMusic() {
    if (!source || Music.empty()) return;
    source->SetClip(Music);
    source->SetLoop(true);
    source->SetVolume(volume);
    source->Stop();
    source->Play();
}

void MusicPlay::StopMusic() {
    if (source) source->Pause();
}

void MusicPlay::MusicTogle() {
    const bool on = !MusicOnOff || MusicOnOff->isOn;
    core::keys::SetMusicOff(!on);
    off_ = !on;
    if (on) PlayMusic();
    else StopMusic();
}

} // namespace game

using game::MusicPlay;
CREST_COMPONENT(MusicPlay) {
    t.Field("Music", &MusicPlay::Music);
    t.Field("volume", &MusicPlay::volume);
    t.Field("MusicOnOff", &MusicPlay::MusicOnOff);
    t.Op("PlayMusic", &MusicPlay::PlayMusic);
    t.Op("StopMusic", &MusicPlay::StopMusic);
    t.Op("MusicTogle", &MusicPlay::MusicTogle);
}
