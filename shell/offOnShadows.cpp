#include "shell/offOnShadows.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace game {
namespace {
void Show(eng::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}
} // namespace

void offOnShadows::Start() {
    eng::World& world = gameObject().world();
    Player = world.FindWithTag("Player");
    Skin = world.FindWithTag("Skin");
    Proj = world.FindWithTag("Proj");
}

void offOnShadows::OffShadows() {
    Show(Skin, false);
    Show(Proj, false);
}

void offOnShadows::ProjOn() {
    Show(Skin, false);
    Show(Proj, true);
}

void offOnShadows::SkinOn() {
    Show(Skin, true);
    Show(Proj, false);
}

} // namespace game

using game::offOnShadows;
CREST_COMPONENT(offOnShadows) {
    t.Field("Player", &offOnShadows::Player);
    t.Field("Skin", &offOnShadows::Skin);
    t.Field("Proj", &offOnShadows::Proj);
    t.Op("OffShadows", &offOnShadows::OffShadows);
    t.Op("ProjOn", &offOnShadows::ProjOn);
    t.Op("SkinOn", &offOnShadows::SkinOn);
}
