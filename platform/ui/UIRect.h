#pragma once
#include "platform/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

namespace eng {

// Where a user-interface element sits inside its parent. Anchors are fractions
// of the parent rectangle (0,0 bottom-left, 1,1 top-right); the pivot is a
// fraction of the element's own rectangle; the anchored position is the
// pivot's offset from the anchor point and is the transform's local x and y
// (so scene "position", scripts and animations that move the local position
// move the element); the size delta is the element's size minus the span of
// its anchors. y grows upward in these fields. The transform's local scale
// scales the element and its children about the pivot. After each layout
// screenRect() is the result in canvas units with y down, as drawn.
class UIRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);

    // Anchors at the parent's corners with no margin: fills the parent.
    void Stretch(float margin = 0.0f);
    // Anchors and pivot at one point of the parent, with a fixed size.
    void Place(Vec2 anchor, Vec2 size, Vec2 position = {}, Vec2 pivotAt = {0.5f, 0.5f});

    // Own size in own units (before scale), and the rectangle on the canvas, as of the last layout.
    Vec2 size() const { return size_; }
    Rect screenRect() const { return screen_; }
    // Canvas units per own unit: the product of the scales above and including this element.
    Vec2 worldScale() const { return worldScale_; }
    // Canvas units per unit of the anchored position (the scales above this element).
    Vec2 parentScale() const { return parentScale_; }
    bool laidOut() const { return laidOut_; }

    // The element's rectangle in its parent's layout space (y up) for a parent
    // rectangle in the same space.
    Rect Resolve(const Rect& parent) const;

private:
    friend class UISystem;
    friend class ScrollRect;
    Rect screen_;
    Vec2 size_;
    Vec2 worldScale_{1.0f, 1.0f};
    Vec2 parentScale_{1.0f, 1.0f};
    bool laidOut_ = false;
};

} // namespace eng
