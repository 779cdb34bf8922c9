#pragma once
#include "platform/Component.h"
#include "platform/math/Vec.h"

namespace eng {

class SplinePath;

// Moves its object along a path so that it takes `timeScale` seconds of game
// time from the first point to the last, at an even pace; a paused game
// pauses it. It starts when it is enabled and stays at the end on arrival.
class SplineFollower : public Component {
public:
    SplinePath* path = nullptr;
    float timeScale = 10.0f;  // seconds from start to end
    Vec3 offset;              // added to the path position
    float elapsed = 0.0f;

    void OnEnable() override;
    void Update() override;

    // How far along the path it is now, 0 to 1.
    float Progress() const;
    // Places the object for `seconds` after the start.
    void Place(float seconds);
};

} // namespace eng
