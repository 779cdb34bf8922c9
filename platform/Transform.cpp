#include "platform/Transform.h"

#include <algorithm>

namespace eng {

Vec3 Transform::position() const {
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 p) {
    localPosition = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(p) : p;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat q) {
    localRotation = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    for (const Transform* t = parent_; t; t = t->parent_) s = Scale(s, t->localScale);
    return s;
}

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = Mat4::TRS(localPosition, localRotation, localScale);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    Vec3 p = position();
    Quat r = rotation();
    Vec3 s = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(r);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        localScale = {ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z};
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

} // namespace eng
