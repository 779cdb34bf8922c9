#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class LocalizedText;
}

namespace game {

class CupManager;
class MapNavigation;
class levelControl;

// A cup on the level map: a fixed chain of races (the level buttons it lists)
// against three named rivals, or against one boss. Pressing it copies the cup
// into the cup state and selects its first race on the map.
class CupButton : public eng::Component {
public:
    eng::LocalizedText* LeanText = nullptr;     // "Description"
    eng::LocalizedText* LeanTextArg = nullptr;  // "Description_Arg"
    std::string LeanTextDescription;
    eng::GameObject* Description = nullptr;
    int BossNUM = 0;
    bool BossCup = false;
    int LevelToUnlock = 0;
    int CarGrToUnlock = 0;
    bool CarDepend = false;
    std::vector<int> CarDependList;
    std::vector<float> BossLevelTime;
    std::vector<levelControl*> Levels;  // the races, in order
    CupManager* CM = nullptr;
    MapNavigation* MN = nullptr;
    eng::GameObject* NS = nullptr;  // the garage controller's object
    int Reward = 0;
    bool NeedOtherCar = false;
    int CarReward1 = 0;
    int CarReward2 = 0;

    void Start() override;
    void SetCup();

private:
    void FindLinks();
};

} // namespace game
