#pragma once
#include "platform/Component.h"

namespace game {

// Chooses the car's shadow by the shadow-quality setting: 0 projected, 1 the
// flat contact quad, 2 none. A car without a projected shadow shows the quad
// for 0, so the default setting never leaves it shadowless. On a race car the
// lamps go off under the weather controller's day and rain skies.
class ShadowControl : public eng::Component {
public:
    eng::GameObject* PlaneShadow = nullptr; // the child named "Shadow" unless linked
    eng::GameObject* ProjShadow = nullptr;
    eng::GameObject* Lights = nullptr;      // the child named "Lights" unless linked
    int shadowSet = 0;
    bool InGame = true;

    void Start() override;
    void ShadowChange(int qualLev);
    // The weather controller's current sky (0 day, 1 rain, 2 drawn at random):
    // a race car's lamps are off under the first two.
    void LampsBySky(int sky);
};

} // namespace game
