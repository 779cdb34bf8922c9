#pragma once
#include "core/Enums.h"
#include "platform/Component.h"

namespace eng {
class LocalizedText;
}

namespace game {

// One long level on the level map, on its button: choosing it shows the
// level's distance record, writes the run's sky, weather and ground kind to the
// save store and hands the level to the mission carrier and the map. A long
// level takes any car and leaves the cup and mission state alone.
class LongLevelButton : public eng::Component {
public:
    eng::LocalizedText* LeanTextArg = nullptr;  // "Description_Arg", found at selection
    core::levelNames Level = core::levelNames::Forest;
    int TypeLevelNum = 0;
    int levelNum = 0;
    core::SkyBoxSet Sky = core::SkyBoxSet::Sunn;
    core::Weather WeatherParticles = core::Weather::Sunny;
    core::LevelTypeForPaticles TypeParticles = core::LevelTypeForPaticles::Dirt;
    eng::GameObject* NS = nullptr;  // the garage controller's object ("_Scripts"), found at selection

    void PrepareLoongLevel();
};

} // namespace game
