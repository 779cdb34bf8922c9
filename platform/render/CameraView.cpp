#include "platform/render/CameraView.h"

#include <algorithm>
#include <cmath>

namespace eng {

void CameraView::SetFieldOfView(float degrees) {
    fovY_ = Mathf::Clamp(degrees, 1.0f, 179.0f);
    Update();
}

void CameraView::SetClipPlanes(float nearPlane, float farPlane) {
    near_ = std::max(nearPlane, 0.001f);
    far_ = std::max(farPlane, near_ + 0.001f);
}

void CameraView::SetViewport(float width, float height) {
    width_ = std::max(width, 1.0f);
    height_ = std::max(height, 1.0f);
    Update();
}

void CameraView::Update() {
    axes_ = Mat3::FromQuat(rotation_);
    toView_ = axes_.Transposed();
    float f = 1.0f / std::tan(fovY_ * Mathf::Deg2Rad * 0.5f);
    scaleY_ = f * height_ * 0.5f;
    scaleX_ = scaleY_;  // square pixels
}

Vec3 CameraView::ViewToScreen(Vec3 v) const {
    float z = std::fabs(v.z) > 1e-6f ? v.z : 1e-6f;
    return {width_ * 0.5f + v.x / z * scaleX_, height_ * 0.5f - v.y / z * scaleY_, v.z};
}

Ray CameraView::ScreenToWorldRay(Vec2 pixel) const {
    Vec3 dirView{(pixel.x - width_ * 0.5f) / scaleX_, (height_ * 0.5f - pixel.y) / scaleY_, 1.0f};
    return Ray{position_, (axes_ * dirView).Normalized()};
}

Vec3 CameraView::ScreenToWorldPoint(Vec2 pixel, float depth) const {
    Vec3 v{(pixel.x - width_ * 0.5f) / scaleX_ * depth, (height_ * 0.5f - pixel.y) / scaleY_ * depth, depth};
    return position_ + axes_ * v;
}

bool CameraView::IsVisible(Vec3 world) const {
    Vec3 v = WorldToView(world);
    if (v.z < near_ || v.z > far_) return false;
    Vec3 s = ViewToScreen(v);
    return s.x >= 0.0f && s.x <= width_ && s.y >= 0.0f && s.y <= height_;
}

} // namespace eng
