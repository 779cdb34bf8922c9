#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "race/CupRules.h"

namespace game {

class EndOfGame;
class NiceTimer;

// The start line: crossing it starts the race clock, the cup opponents'
// markers, the camera's driving framing and the wheel recorders. In a cup it
// draws the opponents' finishing times from the level's record before the race.
class StartLine : public eng::Component {
public:
    std::vector<std::string> OponentSprites;
    std::vector<std::string> BossSprites;  // by boss number
    NiceTimer* NT = nullptr;
    eng::GameObject* OponentICO1 = nullptr;
    eng::GameObject* OponentICO2 = nullptr;
    eng::GameObject* OponentICO3 = nullptr;
    eng::GameObject* OponentControlerr1 = nullptr;
    eng::GameObject* OponentControlerr2 = nullptr;
    eng::GameObject* OponentControlerr3 = nullptr;
    eng::GameObject* CM = nullptr;  // the cup state's object
    EndOfGame* EG = nullptr;
    float Oponent1 = 0.0f;
    float Oponent2 = 0.0f;
    float Oponent3 = 0.0f;
    bool activated = false;

    void Start() override;
    void StartOponent();
    void OnTriggerEnter(eng::Collider& other) override;
    // The player car entered the volume.
    void PlayerEntered(eng::GameObject& other);

    // Opponents' times around the record R: [R - 5, R + 15] each in a cup,
    // [R - 1, R + 10] for the one boss.
    void DrawOponentTimes(CupRules::TimeRange range, bool bossCup);
    // Gives the opponents' markers their pictures (the boss by its number).
    void DressOponents(bool bossCup, int bossNumber);

private:
    bool cup_ = false;
    bool boss_ = false;
};

} // namespace game
