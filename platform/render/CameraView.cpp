/*
 * Turns a camera's placement, field of view and output size into mappings between world points and
 * pixels. Setters that change rotation, field of view or viewport run Update, which caches the
 * axes and projection scales the queries read. World points pass through WorldToView and then
 * ViewToScreen; the ScreenToWorld functions run that path backwards.
 */
#include "platform/render/CameraView.h"

#include <cstdint>

#include <algorithm>
#include <cmath>

namespace eng {

void CameraView::SetFieldOfView(float degrees) {
    fovY_ = Mathf::Clamp(degrees, 1.0f, 179.0f);
    Update();
}

void CameraView::SetClipPlanes(float nearPlane, float farPlane) {
    near_ = std::max(nearPlane, 0.001f);
    // Far is held against the near value just stored, so near 5 with far 2 gives 5 and 5.001.
    // Neither enters the cached scales, so no Update is needed.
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
    // A depth within 1e-6 of zero is replaced to avoid dividing by zero; the returned z is still
    // the real depth.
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

bool CameraView::BoxMayBeVisible(const Mat4& model, Vec3 mn, Vec3 mx) const {
    // The same planes the draw list culls triangles by (inside when >= 0).
    const float cx = width_ * 0.5f, cy = height_ * 0.5f;
    std::uint32_t outside = 0x3F;  // a bit per plane, kept while every corner is beyond it
    for (int i = 0; i < 8 && outside; ++i) {
        Vec3 corner{i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z};
        Vec3 v = WorldToView(model.MultiplyPoint(corner));
        std::uint32_t code = 0;
        if (v.z < near_) code |= 1;
        if (v.z > far_) code |= 2;
        // The side tests are multiplied through by z instead of dividing, so a corner behind the
        // eye is not mirrored onto the screen.
        if (scaleX_ * v.x + cx * v.z < 0.0f) code |= 4;
        if (-scaleX_ * v.x + (width_ - cx) * v.z < 0.0f) code |= 8;
        if (-scaleY_ * v.y + cy * v.z < 0.0f) code |= 16;
        if (scaleY_ * v.y + (height_ - cy) * v.z < 0.0f) code |= 32;
        outside &= code;
    }
    return outside == 0;
}

} // namespace eng
