#include "race/RaceLinks.h"

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/audio/SoundSource.h"

namespace game {

int RaceLinks::EnableSounds(eng::GameObject* object, bool enabled) {
    if (!object) return 0;
    std::vector<eng::SoundSource*> sources;
    object->GetComponentsInChildren(sources, true);
    for (eng::SoundSource* s : sources) s->SetEnabled(enabled);
    return int(sources.size());
}

bool RaceLinks::Trigger(eng::GameObject* object, std::string_view trigger) {
    auto* animator = object ? object->GetComponent<eng::Animator>() : nullptr;
    if (!animator) return false;
    animator->SetTrigger(std::string(trigger));
    return true;
}

bool RaceLinks::PlayOneShot(eng::GameObject* object, std::string_view clip) {
    if (!object || clip.empty()) return false;
    auto* source = object->GetComponent<eng::SoundSource>();
    // A station or light placed without a source still sounds.
    if (!source) source = &object->AddComponent<eng::SoundSource>();
    source->PlayOneShot(std::string(clip));
    return true;
}

} // namespace game
