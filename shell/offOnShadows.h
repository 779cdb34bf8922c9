#pragma once
#include "platform/Component.h"

namespace game {

// Switches between the player car's shadow variants: the skinned one, the
// projected one, or none. Scene controls call its operations.
class offOnShadows : public eng::Component {
public:
    eng::GameObject* Player = nullptr;
    eng::GameObject* Skin = nullptr;
    eng::GameObject* Proj = nullptr;

    void Start() override;
    void OffShadows();
    void ProjOn();
    void SkinOn();
};

} // namespace game
