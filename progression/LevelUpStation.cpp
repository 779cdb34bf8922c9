#include "progression/LevelUpStation.h"

#include "core/SaveKeys.h"
#include "daily/DailyMissionsManager.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"

namespace game {

void LevelUpStation::Start() { audioOn = !core::keys::SoundEffectsOff(); }

void LevelUpStation::OnTriggerEnter(eng::Collider& other) { PlayerEntered(other.transform().root()->gameObject()); }

void LevelUpStation::PlayerEntered(eng::GameObject& other) {
    // The car's several colliders enter one after another; the station works once.
    if (used_ || other.tag != "Player") return;
    used_ = true;
    for (eng::Collider* volume : gameObject().GetComponents<eng::Collider>())
        if (volume->isTrigger) volume->SetEnabled(false);
    if (auto* animator = (Anim ? Anim : &gameObject())->GetComponent<eng::Animator>()) animator->SetTrigger("LevelUpAnim");
    core::SaveStore& prefs = core::Prefs();
    const int car = core::keys::CurrentCar(prefs);
    core::keys::SetCarLevelPoints(car, core::keys::CarLevelPoints(car, prefs) + LevelUp, prefs);
    if (audioOn && !LevelUpAudio.empty()) {
        auto* source = gameObject().GetComponent<eng::SoundSource>();
        if (!source) source = &gameObject().AddComponent<eng::SoundSource>();
        source->PlayOneShot(LevelUpAudio);
    }
    ReportDeed(1, core::MissionType::DriveThroughCarLevelUp, core::MissionCountType::Car);
}

} // namespace game

using game::LevelUpStation;
CREST_COMPONENT(LevelUpStation) {
    t.Field("LevelUp", &LevelUpStation::LevelUp);
    t.Field("Anim", &LevelUpStation::Anim);
    t.Field("LevelUpAudio", &LevelUpStation::LevelUpAudio);
    t.Field("audioOn", &LevelUpStation::audioOn);
}
