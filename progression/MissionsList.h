#pragma once
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/Component.h"
#include "platform/math/Color.h"

namespace eng {
class LocalizedText;
}

namespace game {

class MapNavigation;
class MissionsManager;

// One mission button of the level map: a race on a level with an extra goal
// (a medal, a time, objects to break) and a one-off coin prize. Choosing it
// describes the goal, writes the race's weather, and hands the mission's terms
// to the carrier when the level is open and the car fits.
class MissionsList : public eng::Component {
public:
    static constexpr eng::Color kDone{175, 175, 175, 255};
    static constexpr eng::Color kClosedLevel{130, 130, 130, 255};

    eng::LocalizedText* LeanText = nullptr;                 // the button's label
    eng::LocalizedText* LeanTextDescription = nullptr;      // "Description"
    eng::LocalizedText* LeanTextDescriptionArgs = nullptr;  // "Description_Arg"
    std::string LeanTextDescriptionText;                    // phrase on the button
    int LevelNameNum = 0;
    int LevelGlobalNum = 0;
    int BossNumber = 0;
    int MissionNum = 0;
    bool Complited = false;
    bool CarDepend = false;
    std::vector<int> nCar;
    core::levelNames LevelName = core::levelNames::Forest;
    core::SkyBoxSet Sky = core::SkyBoxSet::Sunn;
    core::LevelTypeForPaticles LevelTypeParticles = core::LevelTypeForPaticles::Dirt;
    core::Weather WeatherType = core::Weather::Sunny;
    int Level = 0;  // scene number, and the level whose key must be open
    float nTime = 0.0f;
    int nObj = 0;
    int RevardType = 0;
    int RevardMoney = 0;
    core::NededMedal NedMedal = core::NededMedal::Bronze;
    core::LevelMissionType LevelMissType = core::LevelMissionType::WinWood;
    MapNavigation* MN = nullptr;
    eng::GameObject* NS = nullptr;  // the garage controller's object
    MissionsManager* MM = nullptr;

    void Start() override;

    void MissionSet();
    void SetLevelMissionPoint();
    void SetMissions();
    void SetMap();

private:
    void FindLinks();
};

} // namespace game
