#include "platform/ui/Canvas.h"

#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/ui/UISystem.h"

namespace eng {

void Canvas::OnEnable() { gameObject().world().System<UISystem>().AddCanvas(*this); }

void Canvas::OnDisable() {
    if (auto* ui = gameObject().world().FindSystem<UISystem>()) ui->RemoveCanvas(*this);
}

} // namespace eng

using eng::Canvas;
CREST_COMPONENT(Canvas) {
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("expand", &Canvas::expand);
}
