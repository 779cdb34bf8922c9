#pragma once
#include <string_view>

#include "platform/math/Vec.h"

namespace eng {
class GameObject;
class World;
} // namespace eng

namespace game {

// The car model on show in the garage: the race model itself, made with its
// bodies, colliders and driving script switched off before any of them wake,
// so it stands where it is put, seen from any side, and never drives.
class ShowroomCar {
public:
    // Tagged "CarMenu", standing with its lowest wheel on `position` (the
    // floor of the stage, whatever the wheel size); nullptr (logged by the
    // engine) when the template is missing.
    static eng::GameObject* Create(eng::World& world, std::string_view templateName, eng::Vec3 position);
    // The car on show changes: every model tagged "CarMenu" goes (out of sight
    // and of every find at once), then `templateName` is created as Create
    // does; an empty name leaves the stage empty.
    static eng::GameObject* Replace(eng::World& world, std::string_view templateName, eng::Vec3 position);
    // How far above its own origin the bottom of its lowest wheel hangs, negated:
    // the lift that puts the wheels on the floor.
    static float StandingHeight(const eng::GameObject& car);
    // Switches off everything that would move the model on its own.
    static void Freeze(eng::GameObject& car);
};

} // namespace game
