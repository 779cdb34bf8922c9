#pragma once
#include <string>

namespace game {

// One race of a cup as the cup button set it up: the world, the scene number
// and the race's sky, weather and ground kind, by their value names. Fixed once
// made.
class CupLevel {
public:
    CupLevel(std::string level, int levelNum, std::string sky, std::string particles, std::string carParticles)
        : Level(std::move(level)), LevelNum(levelNum), LevelSky(std::move(sky)), LevelParticles(std::move(particles)),
          CarParticles(std::move(carParticles)) {}

    const std::string& LevelGet() const { return Level; }
    int LeveNumGet() const { return LevelNum; }
    const std::string& LevelSkyGet() const { return LevelSky; }
    const std::string& LevelParticlesGet() const { return LevelParticles; }
    const std::string& CarParticlesGet() const { return CarParticles; }

    // The race's scene: world name and scene number ("Port" and 2 give "Port2").
    std::string SceneName() const { return Level + std::to_string(LevelNum); }

private:
    std::string Level;
    int LevelNum = 0;
    std::string LevelSky;
    std::string LevelParticles;
    std::string CarParticles;
};

} // namespace game
