#pragma once
#include "platform/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/render/CameraView.h"

namespace eng {

// The eye the world is drawn through: its object's position and rotation, a
// vertical field of view and clip planes. Before the world it clears to
// `backgroundColor`, or with `sky` paints a screen-wide gradient from `skyTop`
// down to `skyHorizon` at the horizon line, and `skyBelow` under it.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{24, 28, 36};
    bool sky = false;
    Color skyTop{86, 150, 225};
    Color skyHorizon{200, 230, 250};
    Color skyBelow{200, 230, 250};
    // Lower draws first; the lowest enabled camera (one tagged "MainCamera"
    // before all others) is the main one.
    int depth = 0;

    // The camera the frame is drawn through, or null.
    static Camera* main();

    // The view for an output of this many pixels.
    CameraView View(Vec2 outputPixels) const;
    // At the render system's current output size.
    CameraView View() const;
    // Pixel position (origin top-left) and view depth of a world point.
    Vec3 WorldToScreenPoint(Vec3 world) const { return View().WorldToScreen(world); }
    Ray ScreenPointToRay(Vec2 pixel) const { return View().ScreenToWorldRay(pixel); }

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace eng
