#pragma once

namespace eng {
class World;
}

namespace game {

class CameraFollow;
class m2DCarControll;
class TouchButton;

// The pieces of a race scene that race flow drives and finds the same way
// everywhere: the pedal receiver, the player car's controller and the race camera.
class RaceParts {
public:
    static TouchButton* Pedals(const eng::World& world);
    // The controller of the car tagged "Player", or null before it is spawned.
    static m2DCarControll* Car(const eng::World& world);
    // The camera on the object "Camera".
    static CameraFollow* Camera(const eng::World& world);
    // Engine sound state 0: the car idles (the pedal receiver keeps the state for the car sound).
    static void EngineIdle(const eng::World& world);
};

} // namespace game
