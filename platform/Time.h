#pragma once

namespace eng {

// Frame and physics timing of the world. Scaled time stops when the time scale
// is 0; real time never does.
struct Time {
    static constexpr float fixedDeltaTime = 0.02f;

    float timeScale = 1.0f;
    float deltaTime = 0.0f;          // scaled length of the current frame
    float unscaledDeltaTime = 0.0f;  // real length of the current frame
    double time = 0.0;               // scaled seconds since start
    double fixedTime = 0.0;          // scaled seconds of completed physics steps
    double realtimeSinceStartup = 0.0;
    long long frameCount = 0;
    long long fixedStepCount = 0;
    bool inFixedStep = false;
};

} // namespace eng
