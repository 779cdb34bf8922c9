#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/math/Vec.h"
#include "platform/physics/PhysicsMaterial.h"

class b2Fixture;

namespace eng {

class PhysicsWorld;
class Rigidbody;
class ShapeBuilder;
struct BodyRecord;

// Base of every shape an object can have in the physics plane. A collider
// belongs to the nearest enabled Rigidbody on its object or up its parents
// (so a car's body, cabin volume and bumpers make one compound body); with
// none it is static. Its points and sizes are side-view coordinates of its
// object (see PlaneFrame), scaled with the object. A trigger only reports
// overlaps; a solid collider also collides. The category is the object's layer.
//
// Shapes are built at the next physics step (or query) after the collider is
// enabled, or at the end of the scene load for a scene's own colliders; call Refresh after changing its size, points or offset later on.
// isTrigger and material may change at any time and take effect at the next step.
class Collider : public Component {
public:
    bool isTrigger = false;
    PhysicsMaterial material;
    Vec2 offset;

    // The object's layer, 0-15.
    int layer() const;
    Rigidbody* attachedRigidbody() const;
    bool attached() const { return body_ != nullptr; }
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Adds the collider's shapes, in side-view coordinates of its object.
    virtual void CreateShapes(ShapeBuilder& shapes) const = 0;

private:
    friend class PhysicsWorld;
    friend class WheelCollider;
    BodyRecord* body_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    bool queued_ = false;
    bool isWheel_ = false;
    // What the fixtures were last given, to notice changes cheaply.
    bool appliedTrigger_ = false;
    PhysicsMaterial appliedMaterial_;
    int appliedLayer_ = 0;
    // In the physics world's activity window: a far static trigger lends its
    // shapes only while the focus is near.
    bool windowed_ = false;
    float windowX_ = 0.0f;
};

} // namespace eng
