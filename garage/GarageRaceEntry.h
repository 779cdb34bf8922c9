#pragma once
#include "platform/Component.h"

namespace game {

// The one object of the scene "Garage", where the class screen's race button
// leads: it passes straight on to the live garage ("MainMenu") and asks it to
// arrive with its level map open and the car just chosen on show, so the
// player picks a race for that car where every race is chosen.
class GarageRaceEntry : public eng::Component {
  public:
    void Start() override;

    // A request the next garage arrival takes (and clears): open on the map.
    static void RequestMap();
    static bool TakeMapRequest();
};

} // namespace game
