#pragma once
#include "platform/Component.h"

namespace game {

// Keeps the drawing at the resolution the player chose (`ScreenRes` 1: half
// size, scaled up to the window) for the whole run: the first instance lives
// across scene loads, later copies remove themselves. It follows the options
// at once.
class ResolutionControl : public eng::Component {
public:
    static ResolutionControl* Inst;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Apply();
};

} // namespace game
