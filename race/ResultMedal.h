#pragma once
#include "platform/Component.h"

namespace eng {
class LocalizedText;
}

namespace game {

class EndOfGame;

// On the result screen of a map race: once the finish has graded the run, it
// shows the medal of this run (picture and name) and plays its "MedalShow"
// entrance. The grading itself stays with the finish object.
class ResultMedal : public eng::Component {
public:
    EndOfGame* EG = nullptr;                 // the finish; found by type when unset
    eng::GameObject* MedalImage = nullptr;   // image of the medal, hidden until graded
    eng::LocalizedText* MedalName = nullptr; // "MedalGold" and so on

    void Start() override;
    void Update() override;

private:
    void Show(int medal);
    int shown_ = -1;
};

} // namespace game
