#pragma once
#include "platform/Component.h"

namespace game {

// The boot logo of the first scene: fades in, waits, then sends a new player to
// the tutorial and everyone else to the garage. It outlives that one scene
// change and is removed by the arriving scene.
class Logo : public eng::Component {
public:
    eng::GameObject* LoadingScreen = nullptr; // the logo's own fade panel
    float WaitTime = 1.5f;
    eng::GameObject* Loading = nullptr;       // a loading indicator, hidden at start

    void Start() override;
    eng::Routine LogoAnim();
    eng::Routine LogoDest();
    void DestroyLogo();
    // Starts the removal of the boot logo if there is one.
    static void DestroyIfPresent();
};

// Removes the boot logo when the tutorial scene starts.
class LogoDestTut : public eng::Component {
public:
    void Start() override;
};

// One operation: load the scene with build index 1, with no fade.
class LoadScene : public eng::Component {
public:
    void Load();
};

} // namespace game
