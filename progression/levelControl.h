#pragma once
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/Component.h"

namespace eng {
class LocalizedText;
}

namespace game {

// One level of the level map, on its button: choosing it shows the best time,
// writes the race's sky, weather and ground kind to the save store, hands the
// level to the mission carrier and the map, and lets the race start unless the
// level demands another car. The button also wears the best medal won on the
// level (MedalIcon), hidden until the level has been finished.
class levelControl : public eng::Component {
public:
    eng::LocalizedText* LeanText = nullptr;     // "Description"
    eng::LocalizedText* LeanTextArg = nullptr;  // "Description_Arg"
    std::string LeanTextDescription;
    core::levelNames Level = core::levelNames::Forest;
    int TypeLevelNum = 0;
    int levelNum = 0;
    int NextLevel = 0;
    core::SkyBoxSet Sky = core::SkyBoxSet::Sunn;
    core::Weather WeatherParticles = core::Weather::Sunny;
    core::LevelTypeForPaticles TypeParticles = core::LevelTypeForPaticles::Dirt;
    int Reward = 0;
    bool CarDepend = false;
    std::vector<int> CarDependList;
    // The garage controller's object ("_Scripts") as scene data links it; the
    // car check reads the car on show instead of the garage's header.
    eng::GameObject* NS = nullptr;
    bool NeedOtherCar = false;
    eng::GameObject* MedalIcon = nullptr;  // image on the button for the stored medal

    void Start() override;
    void PrepareLevel();
    // Puts the level's stored medal (`MedalLevel` + level number) on the button.
    void ShowMedal();

    // The scene of a map race: world name and scene number ("Forest", 3 -> "Forest3").
    static std::string SceneName(core::levelNames world, int sceneNumber);

private:
    int GarageCarId() const;
};

} // namespace game
