#pragma once
#include <string>

#include "core/Enums.h"
#include "platform/Reflect.h"

namespace game {

// One entry of the daily-mission catalogue, as the designers place it in the scene.
struct DailyMissionBase {
    std::string name; // a label for the designers
    core::MissionType missionType = core::MissionType::DestryObjects;
    core::MissionCountType missionCountType = core::MissionCountType::Any;
    int missionCount = 0;
    int missionAddCount = 0; // car id for Car, level number for world missions counted per level
    int Prize = 0;

    static void Describe(eng::RecordBuilder<DailyMissionBase>& r) {
        r.Field("name", &DailyMissionBase::name)
            .Field("missionType", &DailyMissionBase::missionType)
            .Field("missionCountType", &DailyMissionBase::missionCountType)
            .Field("missionCount", &DailyMissionBase::missionCount)
            .Field("missionAddCount", &DailyMissionBase::missionAddCount)
            .Field("Prize", &DailyMissionBase::Prize);
    }
};

} // namespace game
