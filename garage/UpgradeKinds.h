#pragma once

#include "core/SaveKeys.h"

namespace game {

using UpgradeKind = core::keys::UpgradeKind;
inline constexpr int kMaxUpgradeLevel = 10;

// The four kinds in the order the upgrade panel numbers them (its buy-window
// buttons and rows): 0 engine, 1 acceleration, 2 suspension, 3 wheels.
inline constexpr UpgradeKind kPanelKinds[] = {UpgradeKind::Engine, UpgradeKind::Accel, UpgradeKind::Suspention,
                                              UpgradeKind::Wheels};
inline constexpr int kUpgradeKinds = 4;

} // namespace game
