#include "race/Checkpoint.h"

#include "core/SaveKeys.h"
#include "daily/DailyMissionsManager.h"
#include "platform/Links.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "race/DeadTriggerCar.h"
#include "race/NiceTimer.h"
#include "race/RaceLinks.h"
#include "race/RaceParts.h"
#include "progression/EndLevelLoong.h"
#include "progression/GasLoong.h"
#include "vehicle/TouchButton.h"

namespace game {
void Checkpoint::Start() {
    eng::World& world = gameObject().world();
    if (!TB) TB = RaceParts::Pedals(world);
    if (!ELL) ELL = world.FindObjectOfType<EndLevelLoong>(true);
    LoongLevel = ELL != nullptr;
    if (LoongLevel && !GL) GL = world.FindObjectOfType<GasLoong>(true);
    audioOn = !core::keys::SoundEffectsOff();
    // Only a map race's stations refill the race clock; a long level has none,
    // and looking for it walked every object of the track once per station.
    if (!LoongLevel && !NT) NT = world.FindObjectOfType<NiceTimer>(true);
    ShowMaterial(GassFull);
}

void Checkpoint::ShowMaterial(const eng::MaterialDesc& material) {
    if (material.colors.empty() && material.floats.empty() && material.textures.empty()) return;
    std::vector<eng::Renderer*> renderers;
    (GassStation ? GassStation : &gameObject())->GetComponentsInChildren(renderers, true);
    eng::RenderSystem* rs = gameObject().world().FindSystem<eng::RenderSystem>();
    for (eng::Renderer* r : renderers) material.ApplyTo(r->material, rs ? rs->textures() : nullptr);
}

void Checkpoint::OnTriggerEnter(eng::Collider& other) { PlayerEntered(other.gameObject()); }

void Checkpoint::PlayerEntered(eng::GameObject& other) {
    if (used_ || other.tag != "Player") return;
    if (!LoongLevel) {
        if (NT) {
            NT->TimerCheck = NT->TimeToCheck;
            NT->empty = false;
        }
    } else if (GL) {
        GL->Refill();
    }
    // Each station serves once per race.
    used_ = true;
    for (eng::Collider* volume : gameObject().GetComponents<eng::Collider>())
        if (volume->isTrigger) volume->SetEnabled(false);
    ShowMaterial(GassEmpty);
    if (TB) TB->empty = false;
    if (Tutorial) {
        // The tutorial sits above the race, so the race reaches it by name.
        eng::Links::CallAll(gameObject().world(), "TutorialLevel", "Refill");
    }
    if (audioOn) RaceLinks::PlayOneShot(&gameObject(), GassTake);
    ReportDeed(1, core::MissionType::RefuelGass, core::MissionCountType::Car);
    RaceLinks::Trigger(GasAnim, "GasEmpty");
}

} // namespace game

using game::Checkpoint;
CREST_COMPONENT(Checkpoint) {
    t.Field("GassTake", &Checkpoint::GassTake);
    t.Field("GasAnim", &Checkpoint::GasAnim);
    t.Field("GassFull", &Checkpoint::GassFull);
    t.Field("GassEmpty", &Checkpoint::GassEmpty);
    t.Field("GassStation", &Checkpoint::GassStation);
    t.Field("Tutorial", &Checkpoint::Tutorial);
    t.Field("DTC", &Checkpoint::DTC);
    t.Field("NT", &Checkpoint::NT);
    t.Field("GL", &Checkpoint::GL);
    t.Field("TB", &Checkpoint::TB);
    t.Field("ELL", &Checkpoint::ELL);
}
