#include "progression/MapButton.h"

#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UIRect.h"

namespace game {

void MapButton::Update() {
    if (!Move || !Content) return;
    float t = kScrollRate * gameObject().world().time().deltaTime;
    eng::Vec3& p = Content->transform().localPosition;
    p = {eng::Mathf::Lerp(p.x, -x, t), eng::Mathf::Lerp(p.y, -y, t), 0.0f};
}

void MapButton::MoveCamera() { Move = true; }

} // namespace game

using game::MapButton;
CREST_COMPONENT(MapButton) {
    t.Field("x", &MapButton::x);
    t.Field("y", &MapButton::y);
    t.Field("Content", &MapButton::Content);
    t.Field("Move", &MapButton::Move);
    t.Op("MoveCamera", &MapButton::MoveCamera);
}
