#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/math/Vec.h"

namespace game {

// Relays screen touches to the objects under the fingers: a ray from each touch
// through the camera on this object; the object hit gets "OnTouchDown",
// "OnTouchStay", "OnTouchUp" or "OnTouchExit" with the hit point.
class TouchInput : public eng::Component {
public:
    int touchInputMask = -1; // physics layers that can be touched
    std::vector<eng::ObjectRef> touchList;
    std::vector<eng::ObjectRef> touchesOld;
    eng::Vec3 hit{};

    void Update() override;
};

} // namespace game
