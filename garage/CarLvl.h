#pragma once
#include <vector>

#include "platform/Component.h"

namespace eng {
class Slider;
class Text;
class LocalizedText;
} // namespace eng

namespace game {

class NavigationS;

// The car level of the showroom car: the level points under `CarLvl` + car id
// turned into a level 0-10 by the eleven thresholds of `LevelUpList`, shown on
// a bar that runs from this level's threshold to the next. The level caps the
// upgrades: a kind can be raised while it is below the car level, so its
// upgrade button shows only then and a lock marker says what is needed.
class CarLvl : public eng::Component {
public:
    NavigationS* NS = nullptr;
    eng::Slider* CarLvl_slider = nullptr;
    eng::Text* CarLvl_num = nullptr;
    eng::LocalizedText* CarLvl_next = nullptr; // how many points the next level needs
    int CurrentCar = 0;
    int CurrentCarLvl = 0;
    std::vector<int> LevelUpList;               // ascending thresholds of levels 0-10
    eng::GameObject* EngineLock = nullptr;
    eng::GameObject* AccelLock = nullptr;
    eng::GameObject* SuspentionLock = nullptr;
    eng::GameObject* WheelsLock = nullptr;
    eng::GameObject* EngineButton = nullptr;
    eng::GameObject* AccelButton = nullptr;
    eng::GameObject* SuspentionButton = nullptr;
    eng::GameObject* WheelsButton = nullptr;

    void UpdateCarLevel();
    void UpdateUpgradeScreen();

    // The car level of the running garage, if it has one.
    static CarLvl* Find();

private:
    int ShowroomCarId() const;
};

} // namespace game
