#pragma once
#include <string_view>

namespace game {

// Where the car reads the keyboard axes "Vertical" and "Horizontal" (-1..1)
// when it is not driven by the on-screen buttons: the world's input system, or
// a reader a test sets instead. Without either every axis reads 0.
class DrivingAxes {
public:
    using Reader = float (*)(std::string_view axis);
    static void SetReader(Reader reader);
    static float Read(std::string_view axis);
};

} // namespace game
