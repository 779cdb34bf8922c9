#pragma once
#include "core/Enums.h"
#include "platform/Component.h"

namespace game {

// The mission carrier: the one long-lived record that takes the race chosen on
// the map into the race scene and back (level, level to open, prize, mission
// terms). It lives on "MissionsGO", tagged "Missions".
class MissionsManager : public eng::Component {
public:
    bool LastMission = false;
    int CurrentLocalisation = 0;
    int BossNumber = 0;
    bool MissionLevel = false;
    int LastLevel = 0;
    bool Garage = false;
    int CurrentLevel = 0;
    int NextLevelToOpen = 0;
    int MissNum = 0;
    core::LevelMissionType MissionType = core::LevelMissionType::BrakeObjects;
    float nTime = 0.0f;
    int nObjects = 0;
    int RevardMoney = 0;
    // The map's "Watch record" asks the race scene to play the level's record
    // run instead of racing; the race takes it back when it starts.
    bool WatchRecord = false;

    void Awake() override;
    void Start() override;

    // The carrier of the running game, if any.
    static MissionsManager* Find();
};

} // namespace game
