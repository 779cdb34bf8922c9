#pragma once
#include <vector>

#include "platform/Component.h"

namespace game {

class NavigationS;

// Keeps the rim panel button away from the cars whose wheels take no rims
// (two list positions), and, like the other panel buttons, from cars the
// player does not own.
class HideRimsButton : public eng::Component {
public:
    std::vector<int> CarID;            // the two list positions
    eng::GameObject* Button = nullptr; // the rim panel button
    NavigationS* NS = nullptr;

    void Update() override;
};

} // namespace game
