#pragma once
#include "platform/math/Mat3.h"
#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Ray.h"
#include "platform/math/Vec.h"

namespace eng {

// A perspective view of the world: where the eye is, how it is turned and how
// wide it sees. It looks along its local +z with +y up; screen pixels have their
// origin top-left with y down. A Camera component fills one in each frame.
class CameraView {
public:
    CameraView() { Update(); }

    void SetPosition(Vec3 p) { position_ = p; }
    // Euler degrees, applied about z, then x, then y.
    void SetEuler(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    void SetRotation(Quat q) { rotation_ = q.Normalized(); Update(); }
    // Vertical field of view in degrees, clamped to a usable range.
    void SetFieldOfView(float degrees);
    void SetClipPlanes(float nearPlane, float farPlane);
    // Output size in pixels; the aspect ratio follows from it.
    void SetViewport(float width, float height);

    Vec3 Position() const { return position_; }
    Quat Rotation() const { return rotation_; }
    float FieldOfView() const { return fovY_; }
    float Near() const { return near_; }
    float Far() const { return far_; }
    float ViewportWidth() const { return width_; }
    float ViewportHeight() const { return height_; }
    float Aspect() const { return width_ / height_; }
    Vec3 Forward() const { return axes_.Column(2); }
    Vec3 Right() const { return axes_.Column(0); }
    Vec3 Up() const { return axes_.Column(1); }

    // World point to the camera's axes (x right, y up, z along the view).
    Vec3 WorldToView(Vec3 p) const { return toView_ * (p - position_); }
    // Pixel position and view depth (z). Points behind the eye still project
    // (mirrored); check the depth before trusting x and y.
    Vec3 WorldToScreen(Vec3 p) const { return ViewToScreen(WorldToView(p)); }
    Vec3 ViewToScreen(Vec3 v) const;
    // The ray from the eye through a pixel, for touches and picks.
    Ray ScreenToWorldRay(Vec2 pixel) const;
    // The world point at a given view depth under a pixel.
    Vec3 ScreenToWorldPoint(Vec2 pixel, float depth) const;
    // True when the point lies inside the view volume.
    bool IsVisible(Vec3 world) const;
    // False only when the box (`min`..`max` in the space `model` places in the
    // world) lies wholly beyond one side of the view volume, near and far
    // included: then none of what it holds can reach the screen.
    bool BoxMayBeVisible(const Mat4& model, Vec3 min, Vec3 max) const;

    // Projection scales: screen_x = cx + x / z * ScaleX(); screen_y = cy - y / z * ScaleY().
    float ScaleX() const { return scaleX_; }
    float ScaleY() const { return scaleY_; }
    const Mat3& ToView() const { return toView_; }

private:
    void Update();

    Vec3 position_;
    Quat rotation_;
    float fovY_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float width_ = 1280.0f;
    float height_ = 720.0f;
    Mat3 axes_;    // camera axes in world space (columns)
    Mat3 toView_;  // transpose of axes_
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
};

} // namespace eng
