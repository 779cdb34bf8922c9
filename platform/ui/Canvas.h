#pragma once
#include "platform/Component.h"
#include "platform/math/Vec.h"

namespace eng {

// The root of a user-interface tree, drawn over the world. Canvases draw in
// ascending sorting order (ties in the order they were enabled) and the one
// drawn last gets the pointer first. The reference resolution is scaled to the
// window so that it always fits whole (`expand`, the default: the tighter side
// decides, and the canvas grows the other way), or by blending the width and
// height ratios by matchWidthOrHeight (0 width, 1 height) when expand is off.
// A canvas inside another canvas is part of that one.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    bool expand = true;

    // Output pixels per canvas unit, and the canvas size in canvas units, as of the last layout.
    float scale() const { return scale_; }
    Vec2 size() const { return size_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    float scale_ = 1.0f;
    Vec2 size_{1280.0f, 720.0f};
    unsigned long long order_ = 0;  // when it was enabled, for ties
};

} // namespace eng
