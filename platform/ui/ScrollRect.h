#pragma once
#include "platform/math/Rect.h"
#include "platform/ui/PointerHandler.h"

namespace eng {

class UIRect;

// A scroll view: the content rectangle is dragged by mouse or finger inside
// the viewport (this element unless another is linked), horizontally and/or
// vertically, keeps gliding after release when inertia is on, and is held
// inside its bounds (a content smaller than the viewport sits at its top-left
// corner). Disabling the component stops user dragging; the content may still
// be moved by code. Put a RectMask on the viewport to clip the content.
class ScrollRect : public PointerHandler {
public:
    UIRect* content = nullptr;
    UIRect* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second
    float scrollSensitivity = 40.0f;  // canvas units per wheel notch

    Vec2 velocity() const { return velocity_; }  // canvas units per second, y down
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // Horizontal: 0 shows the content's left end, 1 its right end. Vertical: 1
    // shows the top, 0 the bottom. As of the last layout; content that fits
    // reads 0 horizontally and 1 vertically.
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float n);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float n);

    // Moves the content by a canvas-space delta, held inside the bounds;
    // returns the part of the delta that was applied.
    Vec2 MoveContent(Vec2 delta);
    // Inertia and bounds, once a frame (the UI system calls it).
    void Tick(float realDelta);

    bool WantsDrag() const override { return true; }
    void BeginDrag(const PointerEvent& e) override;
    void Drag(const PointerEvent& e) override;
    void EndDrag(const PointerEvent& e) override;
    void Scroll(float notches) override;
    // Tells the UI system a scroll view is shown, so that it keeps the content
    // in bounds from this frame on, drawn or not.
    void OnEnable() override;
    void OnDisable() override;

private:
    Rect ViewRect() const;
    Vec2 ClampOffset(const Rect& contentRect, const Rect& view) const;
    Vec2 velocity_;
    bool dragging_ = false;
};

} // namespace eng
