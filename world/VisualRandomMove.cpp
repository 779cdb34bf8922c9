#include "world/VisualRandomMove.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Reflect.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace game {

void VisualRandomMove::StartAnimation() {
    transform().localPosition = {kStartX, 0.0f, 0.0f};
    EndPoint = eng::Random::Instance().Range(-1310, -1190);
    isRuning = true;
}

void VisualRandomMove::Update() {
    if (!isRuning) return;
    const float k = gameObject().world().time().deltaTime;
    eng::Vec3& p = transform().localPosition;
    p = {p.x + (float(EndPoint) - p.x) * k, p.y + (0.0f - p.y) * k, 0.0f};
    const float dx = float(EndPoint) - p.x, dy = -p.y;
    dist = std::sqrt(dx * dx + dy * dy);
    if (dist <= kSettle) isRuning = false;
}

} // namespace game

using game::VisualRandomMove;
CREST_COMPONENT(VisualRandomMove) {
    t.Field("isRuning", &VisualRandomMove::isRuning);
    t.Field("EndPoint", &VisualRandomMove::EndPoint);
    t.Field("dist", &VisualRandomMove::dist);
    t.Op("StartAnimation", &VisualRandomMove::StartAnimation);
}
