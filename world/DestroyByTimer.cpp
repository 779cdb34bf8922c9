#include "world/DestroyByTimer.h"

#include <algorithm>

#include "platform/Reflect.h"
#include "platform/World.h"

namespace game {

void DestroyByTimer::Update() {
    if (!On) return;
    timer -= gameObject().world().time().deltaTime;
    if (timer <= 0.0f) {
        On = false;
        gameObject().world().Destroy(gameObject());
        return;
    }
    const float left = timer;
    if (ShrinkTime <= 0.0f || left >= ShrinkTime) return;
    const float s = std::max(0.05f, left / ShrinkTime);
    for (eng::Transform* piece : transform().children()) piece->localScale = {s, s, s};
}

} // namespace game

using game::DestroyByTimer;
CREST_COMPONENT(DestroyByTimer) {
    t.Field("On", &DestroyByTimer::On);
    t.Field("timer", &DestroyByTimer::timer);
    t.Field("ShrinkTime", &DestroyByTimer::ShrinkTime);
    t.Op("SwitchOn", &DestroyByTimer::SwitchOn);
    t.Op("SetTimer", &DestroyByTimer::SetTimer);
}
