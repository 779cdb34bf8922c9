#pragma once

namespace eng {
class World;
}

namespace game {

// Leaving a race scene through the loading overlay: retry the same scene or go
// back to the garage. Time runs again before the next scene comes.
class SceneExit {
public:
    static void Reload(eng::World& world);
    static void ToGarage(eng::World& world);
};

} // namespace game
