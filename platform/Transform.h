#pragma once
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace eng {

class GameObject;

// Position, rotation and scale of an object relative to its parent, and the
// parent/children links of the object tree. World values are derived on
// demand; hierarchies in this game are shallow.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1.0f, 1.0f, 1.0f};

    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    // Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const { return rotation().ToEuler(); }
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    Vec3 localEulerAngles() const { return localRotation.ToEuler(); }
    void SetLocalEulerAngles(Vec3 deg) { localRotation = Quat::Euler(deg); }
    void SetPositionAndRotation(Vec3 p, Quat q) {
        SetPosition(p);
        SetRotation(q);
    }
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation().Right(); }
    Vec3 up() const { return rotation().Up(); }
    Vec3 forward() const { return rotation().Forward(); }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vec3 TransformDirection(Vec3 d) const { return rotation().Rotate(d); }
    Vec3 InverseTransformDirection(Vec3 d) const { return rotation().Inverse().Rotate(d); }
    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    void Rotate(Vec3 eulerDelta) { localRotation = localRotation * Quat::Euler(eulerDelta); }

    Transform* parent() const { return parent_; }
    // Keeps the world pose unless worldPositionStays is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(size_t(i)); }
    Transform* root();
    bool IsChildOf(const Transform& other) const;

private:
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

} // namespace eng
