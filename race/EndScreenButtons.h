#pragma once
#include "platform/Component.h"

namespace game {

class CupManager;

// The buttons of the result screens: back to the garage, retry, and in a cup
// the next race. Leaving flushes the save store first.
class EndScreenButtons : public eng::Component {
public:
    int NextCupLevelNum = 0;
    CupManager* CM = nullptr;  // the cup state, found when first needed

    void MainMenu();
    void MainMenuCup();
    void Replay();
    void NextCupLevel();
};

} // namespace game
