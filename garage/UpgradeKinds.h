#pragma once
#include <cstdint>
#include <string_view>

#include "core/Keys.h"

namespace game {

// The four upgrade kinds, numbered as the buy-window buttons number them.
enum class UpgradeKind : std::uint8_t { Engine = 0, Accel = 1, Suspention = 2, Wheels = 3 };
inline constexpr int kUpgradeKinds = 4;
inline constexpr int kMaxUpgradeLevel = 10;

// The save-store keys the garage panels read and write, formed in this one
// place so that the move to the game-wide typed keys is one edit.
namespace garage_keys {

inline constexpr std::string_view kCoins = "Coins";

inline std::string_view UpgradeStem(UpgradeKind kind) {
    switch (kind) {
    case UpgradeKind::Engine: return "EngineU";
    case UpgradeKind::Accel: return "AccelU";
    case UpgradeKind::Suspention: return "SuspentionU";
    case UpgradeKind::Wheels: return "WheelsU";
    }
    return "EngineU";
}

inline std::string_view PriceStem(UpgradeKind kind) {
    switch (kind) {
    case UpgradeKind::Engine: return "EnginePrice";
    case UpgradeKind::Accel: return "AccelPrice";
    case UpgradeKind::Suspention: return "SuspentionPrice";
    case UpgradeKind::Wheels: return "WheelsPrice";
    }
    return "EnginePrice";
}

inline core::Key UpgradeLevel(UpgradeKind kind, int carId) { return core::Key(UpgradeStem(kind), carId); }
inline core::Key UpgradePrice(UpgradeKind kind, int carId) { return core::Key(PriceStem(kind), carId); }
inline core::Key CarLevelPoints(int carId) { return core::Key("CarLvl", carId); }

// zone 1 or 2
inline core::Key CarColor(int zone, int carId) { return core::Key(zone == 2 ? "CarColor2" : "CarColor1", carId); }
inline core::Key TintColor(int carId) { return core::Key("TintColor", carId); }
inline core::Key VinilTopColor(int carId) { return core::Key("VinilTopColor", carId); }
inline core::Key VinilSideColor(int carId) { return core::Key("VinilSideColor", carId); }
// part 1 or 2
inline core::Key RimColor(int part, int carId) { return core::Key(part == 2 ? "RimColor2" : "RimColor1", carId); }

} // namespace garage_keys
} // namespace game
