#pragma once

#include "platform/Component.h"

namespace eng {
class UIImage;
}

namespace game {

// Gives one image the colour of another once, before the first frame (a
// button that wears the colour it stands for).
class ChangeColorButton : public eng::Component {
public:
    eng::UIImage* MainColor = nullptr;
    eng::UIImage* ChangingColor = nullptr;

    void Start() override;
};

} // namespace game
