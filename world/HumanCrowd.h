#pragma once
#include "platform/Component.h"

namespace eng {
class Animator;
}

namespace game {

// One spectator by the track: now and then it cheers, claps, yells, waves or
// throws its hands up, at random and never sooner than five seconds after its
// last gesture (the first comes within four).
class HumanCrowd : public eng::Component {
public:
    static constexpr float kClapSeconds = 5.0f;

    float timer = 0.0f;
    int PlayAnim = 0;
    bool startTimer = false;
    eng::Animator* Anim = nullptr;

    void Start() override;
    void LateUpdate() override;

    // The gesture of a draw 0..69 (an animator trigger or, for clapping, the bool "Claping").
    static const char* GestureFor(int playAnim);

private:
    void Gesture();
    float clapLeft_ = 0.0f;
};

} // namespace game
