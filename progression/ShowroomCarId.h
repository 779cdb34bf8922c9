#pragma once

namespace eng {
class World;
}

namespace game {

// The car id the map's car restrictions compare with: the car on show in the
// garage (the race model tagged "CarMenu"); without a garage, the car chosen
// to race. The map reads the car itself because the garage stands above it.
int ShowroomCarId(const eng::World& world);

} // namespace game
