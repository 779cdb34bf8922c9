#pragma once
#include <cmath>

#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

namespace eng {

// Maps the UI's reference canvas (1280x720 by default) onto the output. The
// scale blends the width and height ratios in log space by `match` (0 = follow
// width, 1 = follow height, 0.5 = both equally), so a 16:9 output scales the
// reference exactly and other shapes get a canvas that is a little wider or
// taller than the reference. With `expand` the scale follows the tighter side
// instead: the canvas is never smaller than the reference in either
// direction, so a layout made for the reference fits whole on a 4:3, a 21:9
// or a portrait screen, with room to spare the other way.
// Canvas units: origin top-left, y down.
class CanvasScaler {
public:
    explicit CanvasScaler(Vec2 reference = {1280.0f, 720.0f}, float match = 0.5f, bool expand = false)
        : reference_(reference), match_(match), expand_(expand) {
        SetOutputSize(reference);
    }

    void SetOutputSize(Vec2 pixels) {
        output_ = {pixels.x > 1.0f ? pixels.x : 1.0f, pixels.y > 1.0f ? pixels.y : 1.0f};
        float lw = std::log2(output_.x / reference_.x), lh = std::log2(output_.y / reference_.y);
        scale_ = expand_ ? std::exp2(lw < lh ? lw : lh) : std::exp2(lw + (lh - lw) * match_);
    }
    void SetReference(Vec2 reference, float match, bool expand = false) {
        reference_ = reference;
        match_ = match;
        expand_ = expand;
        SetOutputSize(output_);
    }

    float Scale() const { return scale_; }  // pixels per canvas unit
    Vec2 Reference() const { return reference_; }
    Vec2 OutputSize() const { return output_; }
    // The canvas in canvas units: the reference size stretched to the output's shape.
    Vec2 CanvasSize() const { return output_ / scale_; }

    Vec2 ToPixels(Vec2 canvas) const { return canvas * scale_; }
    Rect ToPixels(const Rect& r) const { return {r.x * scale_, r.y * scale_, r.w * scale_, r.h * scale_}; }
    Vec2 ToCanvas(Vec2 pixels) const { return pixels / scale_; }
    Rect ToCanvas(const Rect& r) const { return {r.x / scale_, r.y / scale_, r.w / scale_, r.h / scale_}; }

private:
    Vec2 reference_;
    float match_;
    bool expand_;
    Vec2 output_;
    float scale_ = 1.0f;
};

} // namespace eng
