#pragma once
#include "platform/Component.h"

namespace game {

// The buttons of the result screens: back to the garage, retry, and in a cup
// the next race. Leaving flushes the save store first.
class EndScreenButtons : public eng::Component {
public:
    int NextCupLevelNum = 0;
    eng::GameObject* CM = nullptr;  // the cup state's object

    void MainMenu();
    void MainMenuCup();
    void Replay();
    void NextCupLevel();
};

} // namespace game
