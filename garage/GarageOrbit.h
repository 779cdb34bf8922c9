#pragma once

#include "platform/ui/PointerHandler.h"

namespace game {

// A drag on the garage's open space orbits the camera pivot: sideways turns
// it round the car, up and down tilts it (the pivot's own pitch limit holds).
// It sits on a full-screen element behind the panels, so buttons keep their presses.
class GarageOrbit : public eng::PointerHandler {
public:
    eng::GameObject* Pivot = nullptr;
    float DegreesPerUnit = 0.25f; // per canvas unit of drag

    bool WantsDrag() const override { return true; }
    void Drag(const eng::PointerEvent& e) override;
};

} // namespace game
