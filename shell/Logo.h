#pragma once
#include "platform/Component.h"

namespace game {

// The boot logo of the first scene: fades in, waits, then sends a new player to
// the tutorial and everyone else to the garage. It outlives that one scene
// change and is removed by the arriving scene. A scene asked for by someone
// else during the wait (a tool, the automation) wins: the logo then only
// removes itself.
//
// The removal runs on real time and the fade on an unscaled clock: the
// tutorial freezes the game a quarter second in, and a logo waiting on game
// time would stay over the first tip for good, catching its clicks.
class Logo : public eng::Component {
public:
    eng::GameObject* LoadingScreen = nullptr; // the logo's own fade panel
    float WaitTime = 1.5f;
    eng::GameObject* Loading = nullptr;       // a loading indicator, hidden at start
    static constexpr float kFade = 0.25f;

    void Start() override;
    eng::Routine LogoAnim();
    eng::Routine LogoDest();
    void DestroyLogo();
    // Starts the removal of the boot logo if there is one.
    static void DestroyIfPresent();

private:
    unsigned bootLoads_ = 0;  // scene loads when the logo started
    bool leaving_ = false;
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
