#pragma once
#include "platform/Component.h"

namespace game {

// Shows the high- or the low-detail backdrop of a scene by the stored choice
// (`HDBG` 0 high, 1 low); any other value leaves both as they are.
class HDBG : public eng::Component {
public:
    eng::GameObject* BG_HD = nullptr;
    eng::GameObject* BG_SD = nullptr;

    void Start() override { OnOffBG(); }
    void OnOffBG();
};

} // namespace game
