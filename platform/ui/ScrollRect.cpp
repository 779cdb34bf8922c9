#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace eng {

Rect ScrollRect::ViewRect() const {
    if (viewport) return viewport->screenRect();
    const UIRect* own = gameObject().GetComponent<UIRect>();
    return own ? own->screenRect() : Rect{};
}

Vec2 ScrollRect::ClampOffset(const Rect& c, const Rect& v) const {
    Vec2 fix;
    if (horizontal) {
        if (c.w <= v.w || c.x > v.x) fix.x = v.x - c.x;
        else if (c.x + c.w < v.x + v.w) fix.x = v.x + v.w - (c.x + c.w);
    }
    if (vertical) {
        if (c.h <= v.h || c.y > v.y) fix.y = v.y - c.y;
        else if (c.y + c.h < v.y + v.h) fix.y = v.y + v.h - (c.y + c.h);
    }
    return fix;
}

Vec2 ScrollRect::MoveContent(Vec2 delta) {
    if (!content || !content->laidOut()) return {};
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    Rect c = content->screenRect();
    c.x += delta.x;
    c.y += delta.y;
    Vec2 applied = delta + ClampOffset(c, ViewRect());
    if (applied.x == 0.0f && applied.y == 0.0f) return applied;
    Vec2 ps = content->parentScale();
    Vec2 pos = content->anchoredPosition();
    if (ps.x != 0.0f) pos.x += applied.x / ps.x;
    if (ps.y != 0.0f) pos.y -= applied.y / ps.y;  // the anchored position grows upward
    content->SetAnchoredPosition(pos);
    content->screen_.x += applied.x;
    content->screen_.y += applied.y;
    return applied;
}

void ScrollRect::Tick(float dt) {
    if (dragging_) return;
    if (!inertia || dt <= 0.0f) {
        velocity_ = {};
        MoveContent({});
        return;
    }
    Vec2 want = velocity_ * dt;
    Vec2 applied = MoveContent(want);
    // Stopped by a bound: the glide ends on that axis.
    if (std::fabs(applied.x - want.x) > 0.01f) velocity_.x = 0.0f;
    if (std::fabs(applied.y - want.y) > 0.01f) velocity_.y = 0.0f;
    velocity_ *= std::pow(decelerationRate, dt);
    if (velocity_.Length() < 1.0f) velocity_ = {};
}

void ScrollRect::BeginDrag(const PointerEvent& e) {
    dragging_ = true;
    velocity_ = {};
    MoveContent(e.position - e.pressPosition);  // the content keeps under the finger from the press on
}

void ScrollRect::Drag(const PointerEvent& e) {
    if (!dragging_) return;
    MoveContent(e.delta);
    if (e.deltaTime > 0.0f) {
        Vec2 now = e.delta / e.deltaTime;
        if (!horizontal) now.x = 0.0f;
        if (!vertical) now.y = 0.0f;
        velocity_ = Lerp(velocity_, now, std::min(1.0f, e.deltaTime * 10.0f));
    }
}

void ScrollRect::EndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::Scroll(float notches) {
    if (vertical) MoveContent({0.0f, notches * scrollSensitivity});
    else if (horizontal) MoveContent({notches * scrollSensitivity, 0.0f});
    velocity_ = {};
}

void ScrollRect::OnEnable() {
    PointerHandler::OnEnable();
    if (UISystem* ui = gameObject().world().FindSystem<UISystem>()) ui->NoteScrollView();
}

void ScrollRect::OnDisable() {
    PointerHandler::OnDisable();
    dragging_ = false;
    velocity_ = {};
}

float ScrollRect::horizontalNormalizedPosition() const {
    if (!content) return 0.0f;
    Rect c = content->screenRect(), v = ViewRect();
    if (c.w <= v.w) return 0.0f;
    return Mathf::Clamp01((v.x - c.x) / (c.w - v.w));
}

void ScrollRect::SetHorizontalNormalizedPosition(float n) {
    if (!content) return;
    Rect c = content->screenRect(), v = ViewRect();
    if (c.w <= v.w) return;
    float targetX = v.x - Mathf::Clamp01(n) * (c.w - v.w);
    bool h = horizontal;
    horizontal = true;
    MoveContent({targetX - c.x, 0.0f});
    horizontal = h;
}

float ScrollRect::verticalNormalizedPosition() const {
    if (!content) return 0.0f;
    Rect c = content->screenRect(), v = ViewRect();
    if (c.h <= v.h) return 1.0f;
    return 1.0f - Mathf::Clamp01((v.y - c.y) / (c.h - v.h));
}

void ScrollRect::SetVerticalNormalizedPosition(float n) {
    if (!content) return;
    Rect c = content->screenRect(), v = ViewRect();
    if (c.h <= v.h) return;
    float targetY = v.y - (1.0f - Mathf::Clamp01(n)) * (c.h - v.h);
    bool vv = vertical;
    vertical = true;
    MoveContent({0.0f, targetY - c.y});
    vertical = vv;
}

} // namespace eng

using eng::ScrollRect;
CREST_COMPONENT(ScrollRect) {
    t.Field("content", &ScrollRect::content);
    t.Field("viewport", &ScrollRect::viewport);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Field("inertia", &ScrollRect::inertia);
    t.Field("decelerationRate", &ScrollRect::decelerationRate);
    t.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}
