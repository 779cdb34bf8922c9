#pragma once
#include "platform/Component.h"

namespace game {

// The weather starter of a scene: applies the stored sky and weather through
// the carrier's weather controller. In the garage (`Inmenu`) it first stores a
// clear day, so the garage never shows the last race's rain.
class wathertest : public eng::Component {
public:
    bool Inmenu = false;

    void Start() override;
    void Update() override;

private:
    void Apply();
    bool again_ = true;
};

} // namespace game
