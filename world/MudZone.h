#pragma once
#include "platform/Component.h"

namespace game {

// A mud stretch of a track between world x From and To. On start it stands on
// the ground in the middle of the stretch as a trigger circle that reaches both
// ends just above the surface, on `Layer`, for the car's `MudDetector` to
// meet. (The darker patch and the soft ground friction come from the
// TrackBuilder that made the zone.)
class MudZone : public eng::Component {
public:
    float From = 0.0f;
    float To = 0.0f;
    float Height = 1.2f;  // how far above the ground the middle of the zone reaches
    int Layer = 12;       // physics layer of the zone: it meets only the mud detectors (layer 11)

    void Start() override;
    float radius() const { return radius_; }

private:
    float radius_ = 0.0f;
};

} // namespace game
