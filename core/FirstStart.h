#pragma once
#include "platform/Component.h"

namespace core {

// Writes the first-run paint choices of the seven starting cars, once per profile.
class FirstStart : public eng::Component {
public:
    void Start() override;
    // The writes themselves, for callers without a scene.
    static void Apply();
};

} // namespace core
