#include "world/DestroyByTimer.h"

#include <algorithm>

#include "platform/Reflect.h"
#include "platform/World.h"

namespace game {

void DestroyByTimer::Update() {
    if (!On) return;
    elapsed_ += gameObject().world().time().deltaTime;
    if (elapsed_ >= Delay) {
        gameObject().world().Destroy(gameObject());
        return;
    }
    const float left = Delay - elapsed_;
    if (ShrinkTime <= 0.0f || left >= ShrinkTime) return;
    const float s = std::max(0.05f, left / ShrinkTime);
    for (eng::Transform* piece : transform().children()) piece->localScale = {s, s, s};
}

} // namespace game

using game::DestroyByTimer;
CREST_COMPONENT(DestroyByTimer) {
    t.Field("On", &DestroyByTimer::On);
    t.Field("Delay", &DestroyByTimer::Delay);
    t.Field("ShrinkTime", &DestroyByTimer::ShrinkTime);
    t.Op("SwitchOn", &DestroyByTimer::SwitchOn);
}
