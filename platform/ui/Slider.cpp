#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/SelectableFields.h"
#include "platform/ui/UIRect.h"

namespace eng {

bool FromName(std::string_view name, SliderDirection& out) {
    if (name == "LeftToRight") out = SliderDirection::LeftToRight;
    else if (name == "RightToLeft") out = SliderDirection::RightToLeft;
    else if (name == "BottomToTop") out = SliderDirection::BottomToTop;
    else if (name == "TopToBottom") out = SliderDirection::TopToBottom;
    else return false;
    return true;
}

float Slider::Clamped(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = Mathf::Clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::SetValue(float v) {
    v = Clamped(v);
    if (v == value) return;
    value = v;
    Refresh();
    onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const {
    return Mathf::InverseLerp(minValue, maxValue, Clamped(value));
}

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(n))); }

void Slider::Refresh() {
    value = Clamped(value);
    float n = normalizedValue();
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    auto set = [](Vec2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; };
    if (fillRect) {
        set(fillRect->anchorMin, axis, reverse ? 1.0f - n : 0.0f);
        set(fillRect->anchorMax, axis, reverse ? 1.0f : n);
    }
    if (handleRect) {
        set(handleRect->anchorMin, axis, reverse ? 1.0f - n : n);
        set(handleRect->anchorMax, axis, reverse ? 1.0f - n : n);
    }
}

void Slider::FromPointer(const PointerEvent& e) {
    // The handle moves inside its parent, the fill inside its own parent.
    const UIRect* area = nullptr;
    const UIRect* moving = handleRect ? handleRect : fillRect;
    if (moving && moving->transform().parent())
        area = moving->transform().parent()->gameObject().GetComponent<UIRect>();
    if (!area) area = gameObject().GetComponent<UIRect>();
    if (!area) return;
    Rect r = area->screenRect();
    float n;
    switch (direction) {
    case SliderDirection::LeftToRight: n = r.w > 0 ? (e.position.x - r.x) / r.w : 0.0f; break;
    case SliderDirection::RightToLeft: n = r.w > 0 ? (r.x + r.w - e.position.x) / r.w : 0.0f; break;
    case SliderDirection::BottomToTop: n = r.h > 0 ? (r.y + r.h - e.position.y) / r.h : 0.0f; break;
    default: n = r.h > 0 ? (e.position.y - r.y) / r.h : 0.0f; break;
    }
    SetNormalizedValue(n);
}

void Slider::PointerDown(const PointerEvent& e) {
    Selectable::PointerDown(e);
    if (IsInteractable()) FromPointer(e);
}

void Slider::PointerMove(const PointerEvent& e) {
    if (IsInteractable()) FromPointer(e);
}

} // namespace eng

using eng::Slider;
CREST_COMPONENT(Slider) {
    eng::DescribeSelectable(t);
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("value", &Slider::value);
    t.Field("direction", &Slider::direction);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Op("SetValue", &Slider::SetValue);
}
