#include "race/RaceLinks.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "platform/audio/SoundSource.h"

namespace game {
namespace {
bool IsType(const eng::Component& c, std::string_view type) {
    return !c.destroyed() && c.type() && c.type()->name == type;
}

template <class F>
void ForTree(eng::GameObject& o, F&& f) {
    f(o);
    for (eng::Transform* child : o.transform().children()) ForTree(child->gameObject(), f);
}
} // namespace

eng::Component* RaceLinks::On(const eng::GameObject* object, std::string_view type) {
    if (!object || object->destroyed()) return nullptr;
    for (auto& c : object->components())
        if (IsType(*c, type)) return c.get();
    return nullptr;
}

eng::Component* RaceLinks::InTree(const eng::GameObject* object, std::string_view type) {
    if (!object) return nullptr;
    if (eng::Component* c = On(object, type)) return c;
    for (eng::Transform* child : object->transform().children())
        if (eng::Component* c = InTree(&child->gameObject(), type)) return c;
    return nullptr;
}

std::vector<eng::Component*> RaceLinks::All(const eng::World& world, std::string_view type, bool includeInactive) {
    std::vector<eng::Component*> out;
    for (auto& o : world.objects()) {
        if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (auto& c : o->components())
            if (IsType(*c, type)) out.push_back(c.get());
    }
    return out;
}

bool RaceLinks::Set(eng::Component* component, std::string_view field, const nlohmann::json& value) {
    return eng::SetByName(component, field, value);
}

bool RaceLinks::Call(eng::Component* component, std::string_view operation, const eng::Value& argument) {
    return eng::CallByName(component, operation, argument);
}

int RaceLinks::CallAll(const eng::World& world, std::string_view type, std::string_view operation,
                       const eng::Value& argument) {
    int count = 0;
    for (eng::Component* c : All(world, type))
        if (Call(c, operation, argument)) ++count;
    return count;
}

int RaceLinks::EnableAll(eng::GameObject* object, std::string_view type, bool enabled) {
    if (!object) return 0;
    int count = 0;
    ForTree(*object, [&](eng::GameObject& o) {
        for (auto& c : o.components())
            if (IsType(*c, type)) {
                c->SetEnabled(enabled);
                ++count;
            }
    });
    return count;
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
