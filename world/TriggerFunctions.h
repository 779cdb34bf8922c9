#pragma once
#include "platform/Component.h"

namespace game {

// Targets for the designers' event lists: show an object later (hidden at the
// start with `DeactivateOnStart`) or remove it.
class TriggerFunctions : public eng::Component {
public:
    bool DeactivateOnStart = false;

    void Start() override;
    void Activate();
    void DestroyObject();
};

} // namespace game
