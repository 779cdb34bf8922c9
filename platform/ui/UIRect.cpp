#include "platform/ui/UIRect.h"

#include "platform/Reflect.h"
#include "platform/Transform.h"

namespace eng {

Vec2 UIRect::anchoredPosition() const {
    Vec3 p = transform().localPosition;
    return {p.x, p.y};
}

void UIRect::SetAnchoredPosition(Vec2 p) {
    Vec3& lp = transform().localPosition;
    lp.x = p.x;
    lp.y = p.y;
}

void UIRect::Stretch(float margin) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-2.0f * margin, -2.0f * margin};
    SetAnchoredPosition({});
}

void UIRect::Place(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

Rect UIRect::Resolve(const Rect& parent) const {
    Vec2 aMin{parent.x + parent.w * anchorMin.x, parent.y + parent.h * anchorMin.y};
    Vec2 aMax{parent.x + parent.w * anchorMax.x, parent.y + parent.h * anchorMax.y};
    Vec2 size = aMax - aMin + sizeDelta;
    Vec2 reference = aMin + Scale(aMax - aMin, pivot);
    Vec2 pivotPos = reference + anchoredPosition();
    Vec2 min = pivotPos - Scale(size, pivot);
    return {min.x, min.y, size.x, size.y};
}

} // namespace eng

using eng::UIRect;
CREST_COMPONENT(UIRect) {
    t.Field("anchorMin", &UIRect::anchorMin);
    t.Field("anchorMax", &UIRect::anchorMax);
    t.Field("pivot", &UIRect::pivot);
    t.Field("sizeDelta", &UIRect::sizeDelta);
}
