#pragma once
#include "platform/Component.h"

namespace core {

// Writes the first-run paint choices of the seven starting cars, once per profile.
class FirstStart : public eng::Component {
public:
    // On creation rather than before the first frame, so the paint is in the
    // store before any car look of the scene reads it, wherever the object sits.
    void Awake() override;
    // The writes themselves, for callers without a scene.
    static void Apply();
};

} // namespace core
