#pragma once
#include <memory>

#include "platform/render/Texture.h"

namespace eng {

class RenderDevice;
class UiRenderer;
struct Rect;
struct Color;

// Generated pictures every user interface uses: a white rounded square for
// anti-aliased rounded rectangles of any corner radius (drawn 9-sliced and
// tinted). Made once per render device.
class UiSkin {
public:
    static constexpr int kRoundRadius = 32;   // texture pixels of the rounded corner

    explicit UiSkin(RenderDevice& device);
    const Texture* round() const { return round_.get(); }
    // A rounded rectangle (canvas units). The nine pieces meet on whole output
    // pixels, so no seam shows at any scale.
    void DrawRounded(UiRenderer& ui, const Rect& r, float radius, Color color) const;

private:
    std::shared_ptr<Texture> round_;
};

} // namespace eng
