#pragma once
#include "platform/Component.h"

namespace game {

// The race camera on "Camera": follows the player car at an offset that glides
// between the opening framing, the driving framing (from the start line) and
// the end framing (after the finish). A car lost in a deadly zone is no
// longer followed. A wrecked car gets a framing of its own (see WreckMove).
class CameraFollow : public eng::Component {
public:
    float speed = 2.0f;
    float xStart = -2.0f, yStart = 4.0f, zStart = -7.0f;
    float x = -2.0f, y = 4.0f, z = -7.0f;
    float xE = 0.0f, yE = 3.0f, zE = -9.0f;
    float xR = 10.0f, yR = 0.0f, zR = 0.0f;
    bool EndMove = false;
    bool StartMove = false;
    bool Dead = false;
    // The framing of a wrecked car (game-over and time-over panels): higher
    // above the car at the same rotation, so the car shows in the free band
    // below the panel in the middle of the screen instead of behind it. It
    // takes over from the other glides.
    float xW = -5.8f, yW = 8.8f, zW = -15.0f;
    bool WreckMove = false;
    eng::GameObject* car = nullptr;

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
};

} // namespace game
