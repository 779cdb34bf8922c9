#include "race/MissionsInfo.h"

#include "core/Enums.h"
#include "core/TextFormat.h"
#include "daily/DailyMissionsManager.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "race/DeadTriggerCar.h"
#include "race/EndOfGame.h"

namespace game {

int MissionsInfo::ReportedMetres(float distance) { return core::RoundHalfEven(distance); }

void MissionsInfo::FindPlayer() {
    eng::World& world = gameObject().world();
    if (!Player) Player = world.FindWithTag("Player");
    if (Player && !DTC) DTC = Player->GetComponentInChildren<DeadTriggerCar>(true);
}

void MissionsInfo::Start() {
    eng::World& world = gameObject().world();
    if (!EOG) EOG = world.FindObjectOfType<EndOfGame>(true);
    if (!SpawnPoint) SpawnPoint = world.FindIncludingInactive("SpawnPoint_wcu");
    if (!SpawnPoint) SpawnPoint = world.FindIncludingInactive("SpawnPoint");
    FindPlayer();
}

void MissionsInfo::Update() {
    if (!EOG || endTakeInfo) return;
    // The car is spawned by the level set-up, which may start after this meter.
    if (!Player || !DTC) FindPlayer();
    if (!EOG->StopEverithing) {
        if (Player && SpawnPoint && !(DTC && DTC->Dead)) {
            const eng::Vec3 a = SpawnPoint->transform().position();
            const eng::Vec3 b = Player->transform().position();
            Distance = (b - a).Length();
        }
        return;
    }
    DailyMissionsManager& daily = DailyMissionsManager::Instance();
    daily.MissionCountUpdate(ReportedMetres(Distance), core::MissionType::DriveDistance, core::MissionCountType::Car);
    daily.SaveMissionProgress();
    endTakeInfo = true;
}

} // namespace game

using game::MissionsInfo;
CREST_COMPONENT(MissionsInfo) {
    t.Field("Distance", &MissionsInfo::Distance);
    t.Field("SpawnPoint", &MissionsInfo::SpawnPoint);
    t.Field("Player", &MissionsInfo::Player);
    t.Field("DTC", &MissionsInfo::DTC);
    t.Field("EOG", &MissionsInfo::EOG);
    t.Field("endTakeInfo", &MissionsInfo::endTakeInfo);
}
