#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectRef.h"

namespace game {

// Moves the listed objects out from under their parents when it starts,
// keeping their world pose, so they stop following the parent from then on.
// The ghost set needs it: its body and its wheels are each placed in world
// space by their own recorder, so the wheels must not ride on the body too.
class DetachOnStart : public eng::Component {
public:
    std::vector<eng::ObjectRef> Objects;

    void Start() override;
};

} // namespace game
