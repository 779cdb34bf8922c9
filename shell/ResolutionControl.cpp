#include "shell/ResolutionControl.h"

#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/render/RenderSystem.h"

namespace game {

ResolutionControl* ResolutionControl::Inst = nullptr;

void ResolutionControl::Start() {
    eng::World& world = gameObject().world();
    if (Inst && Inst != this) {
        world.Destroy(*this);
        return;
    }
    Inst = this;
    world.DontDestroyOnLoad(gameObject());
    Apply();
}

void ResolutionControl::Update() {
    if (Inst == this) Apply();
}

void ResolutionControl::OnDestroy() {
    if (Inst == this) Inst = nullptr;
}

void ResolutionControl::Apply() {
    // Headless runs have no render system or a fixed picture; the device ignores it there.
    if (eng::RenderSystem* render = gameObject().world().FindSystem<eng::RenderSystem>())
        render->device().SetHalfResolution(core::keys::HalfResolution());
}

} // namespace game

using game::ResolutionControl;
CREST_COMPONENT(ResolutionControl) { (void)t; }
