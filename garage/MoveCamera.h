#pragma once

#include "platform/Component.h"
#include "platform/math/Vec.h"

namespace game {

// The garage camera's distance and height: further back for a big car, close
// to the wheels for the rim view. The target depth `cur` slides at 2 units a
// second between `min` (a normal car) and `max` (a big car) while the camera
// and the pivot ease toward their places at `speed` x frame time.
class MoveCamera : public eng::Component {
public:
    float min = -3.0f;
    float max = -4.0f;
    float speed = 6.0f;
    float cur = 0.0f;
    eng::GameObject* RotatePoint = nullptr; // the pivot
    bool BigCar = false;
    bool Move = false; // the car on show is big (set by its CarGrID)
    bool Rims = false; // the rim close-up

    // Where the camera and the pivot stand (local positions); the rim
    // close-up comes to RimDepth (RimDepthBig after a big car).
    float Side = -0.26f;
    float Height = 0.5f;
    float RimHeight = -0.2f;
    float RimDepth = -3.0f;
    float RimDepthBig = -4.0f;
    eng::Vec3 PivotNormal{0.0f, 1.0f, -10.0f};
    eng::Vec3 PivotBig{0.0f, 1.55f, -10.0f};
    eng::Vec3 PivotRims{0.0f, 1.0f, -10.0f};

    void Start() override;
    void LateUpdate() override;
};

} // namespace game
