#pragma once
#include "platform/Component.h"
#include "platform/ObjectRef.h"

namespace game {

// Puts the centre of mass of the rigid body on its own object at the local
// position of the marker `COMt`, when the car starts.
class COM : public eng::Component {
public:
    eng::ObjectRef COMt;

    void Start() override;
};

} // namespace game
