#pragma once
#include "platform/render/Image.h"

namespace game {

// Pictures of the cars for the level panel's admitted-car icons, painted from
// the car templates themselves: the model of car N ("art/cars/Car3") in its
// saved paint, drawn from the side as a race shows it, on a clear background.
// The template is created hidden for the moment of painting and removed again.
class CarIconArt {
public:
    static constexpr int kWidth = 192;
    static constexpr int kHeight = 96;

    // Empty when there is no world or no such car template.
    static eng::Image Paint(int carId);
};

} // namespace game
