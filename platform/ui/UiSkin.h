#pragma once
#include <memory>

#include "platform/render/Texture.h"

namespace eng {

class RenderDevice;

// Generated pictures every user interface uses: a white rounded square for
// anti-aliased rounded rectangles (drawn 9-sliced and tinted) and a soft
// shadow. Made once per render device.
class UiSkin {
public:
    static constexpr int kRoundRadius = 32;   // texture pixels of the rounded corner
    static constexpr int kShadowRadius = 32;  // texture pixels of the shadow's corner and blur

    explicit UiSkin(RenderDevice& device);
    const Texture* round() const { return round_.get(); }
    const Texture* shadow() const { return shadow_.get(); }

private:
    std::shared_ptr<Texture> round_;
    std::shared_ptr<Texture> shadow_;
};

} // namespace eng
