#pragma once
#include "platform/Component.h"

namespace eng {
class Text;
}

namespace game {

// The end screen of a long level: the run's coins, the best and the current
// distance, the new-record badge, and the double prize for a rewarded advert
// when the run paid more than 50 coins.
class EndScreenLoong : public eng::Component {
public:
    eng::Text* CoinsText_end = nullptr;
    eng::Text* BestLegth = nullptr;
    eng::Text* CurrentLength = nullptr;
    bool NewRecord = false;
    eng::GameObject* NewRecorAnim = nullptr;
    eng::GameObject* DoubleButton = nullptr;
    int mon = 0;

    void Awake() override;
    void Start() override;

    // Fills the screen with the coins c and the distance m (metres) of the run.
    void SetEndScreen(int c, float m);
    // Pays the run's coins a second time, once.
    void DoublePrize();
    void Replay();
    void ExitConfurmed();

private:
    void FindLabels();
};

} // namespace game
