#include "vehicle/DrivingAxes.h"

namespace game {
namespace {
DrivingAxes::Reader g_reader = nullptr; // the one hook; set once at start-up
} // namespace

void DrivingAxes::SetReader(Reader reader) { g_reader = reader; }

float DrivingAxes::Read(std::string_view axis) { return g_reader ? g_reader(axis) : 0.0f; }

} // namespace game
