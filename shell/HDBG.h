#pragma once
#include "platform/Component.h"

namespace game {

// Shows the high- or the low-detail backdrop of a scene by the stored choice
// (`HDBG` 0 high, 1 low); any other value leaves both as they are. Unlinked,
// it takes the backdrops a race track builds, "BackdropHD" and "BackdropSD".
class HDBG : public eng::Component {
public:
    eng::GameObject* BG_HD = nullptr;
    eng::GameObject* BG_SD = nullptr;

    void Start() override;
    void OnOffBG();
};

} // namespace game
