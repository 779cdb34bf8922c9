#pragma once

namespace game {

// One replay sample: the side-view pose of a recorded object at one physics step.
struct Frame {
    float x = 0.0f;
    float y = 0.0f;
    float Rx = 0.0f;  // Euler angle about the object's own x axis, degrees

    Frame() = default;
    Frame(float xPos, float yPos, float xRotation) : x(xPos), y(yPos), Rx(xRotation) {}

    float Xx() const { return x; }
    float Yy() const { return y; }
    float Rxx() const { return Rx; }
};

}  // namespace game
