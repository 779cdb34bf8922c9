#pragma once
#include <string>

#include "platform/Component.h"

namespace game {

// A level-up arch on a long level: driving through it raises the car's level
// (`CarLvl` + car id) by `LevelUp`, once per run.
class LevelUpStation : public eng::Component {
public:
    int LevelUp = 1;
    eng::GameObject* Anim = nullptr;
    std::string LevelUpAudio = "LevelUp";
    bool audioOn = true;

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void PlayerEntered(eng::GameObject& other);

    bool used() const { return used_; }

private:
    bool used_ = false;
};

} // namespace game
