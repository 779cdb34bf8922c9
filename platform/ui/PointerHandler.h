#pragma once
#include "platform/Component.h"
#include "platform/math/Vec.h"

namespace eng {

// What the UI system tells a control about one pointer. Positions are canvas
// units of the control's canvas, y down.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;             // since the previous frame
    float deltaTime = 0.0f; // real seconds since the previous frame
    bool over = false;      // the pointer is over the control that it pressed
};

// Base of the controls that take pointer input. The UI system sends a press
// to the nearest handler above the top-most hit element that wants presses,
// and a drag (after a few units of movement) to the nearest one that wants
// drags; a drag makes the press ineligible for a click.
class PointerHandler : public Component {
public:
    virtual bool WantsPress() const { return false; }
    // Presses that follow the pointer themselves (a slider): no drag is started for them.
    virtual bool FollowsPointer() const { return false; }
    virtual bool WantsDrag() const { return false; }

    virtual void PointerDown(const PointerEvent&) {}
    virtual void PointerMove(const PointerEvent&) {}  // while pressed and FollowsPointer
    virtual void PointerUp(const PointerEvent&) {}    // wherever the pointer is released
    virtual void PointerClick(const PointerEvent&) {} // released over the control, no drag
    virtual void BeginDrag(const PointerEvent&) {}
    virtual void Drag(const PointerEvent&) {}
    virtual void EndDrag(const PointerEvent&) {}
    virtual void Scroll(float /*wheelNotches*/) {}

    // Subclasses that override it call this one: the UI system forgets the handler.
    void OnDisable() override;
};

} // namespace eng
