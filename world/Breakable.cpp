#include "world/Breakable.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"

namespace game {
namespace {
bool TaggedUp(const eng::GameObject& object, const std::string& tag) {
    for (const eng::Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().tag == tag) return true;
    return false;
}
} // namespace

void Breakable::OnTriggerEnter(eng::Collider& other) {
    if (TaggedUp(other.gameObject(), ColliderTag)) Break();
}

void Breakable::Break() {
    if (broken) return;
    broken = true;
    if (Art) Art->SetActive(false);
    if (auto* volume = gameObject().GetComponent<eng::Collider>()) volume->SetEnabled(false);
}

int Breakable::BrokenIn(const eng::World& world) {
    int n = 0;
    for (const Breakable* b : world.FindObjectsOfType<Breakable>(true))
        if (b->broken) ++n;
    return n;
}

} // namespace game

using game::Breakable;
CREST_COMPONENT(Breakable) {
    t.Field("ColliderTag", &Breakable::ColliderTag);
    t.Field("Art", &Breakable::Art);
    t.Field("broken", &Breakable::broken);
    t.Op("Break", &Breakable::Break);
}
