#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class SoundSource;
}

namespace game {

// The coin counting of a breakable on a long level, called by its break event:
// pays the coins into the run, counts a broken gate for the daily missions and
// sounds the break, and sets the debris going and the removal timer on.
class DestrGatesCount : public eng::Component {
public:
    std::vector<std::string> DestrSound;
    std::vector<eng::GameObject*> DestrDir;  // kept for scene data; not read
    bool Gate = true;
    float direction = 1.0f;
    eng::SoundSource* source = nullptr;
    bool sfxOn = true;

    void Start() override;
    void AddScore(int c);
    void SetDestrDir(float d);
    void AddScoreToMission(std::string mct);
};

} // namespace game
