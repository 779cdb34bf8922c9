#include "vehicle/DrivingAxes.h"

#include "platform/World.h"
#include "platform/input/Input.h"

namespace game {
namespace {
DrivingAxes::Reader g_reader = nullptr; // a test's stand-in for the keyboard
} // namespace

void DrivingAxes::SetReader(Reader reader) { g_reader = reader; }

float DrivingAxes::Read(std::string_view axis) {
    if (g_reader) return g_reader(axis);
    if (!eng::World::HasCurrent()) return 0.0f;
    const auto* input = eng::World::Current().FindSystem<eng::Input>();
    return input ? input->GetAxis(axis) : 0.0f;
}

} // namespace game
