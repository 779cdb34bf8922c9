#pragma once
#include "platform/math/Vec.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

// What a component learns when its object's collider starts touching another
// one: always told from the receiver's side ("other" is the far collider).
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's body, if it has one
    Collider* thisCollider = nullptr;  // the receiver's own collider in this contact
    Vec3 point;                        // first contact point (z of the receiver's collider)
    Vec3 normal;                       // unit, pointing from the other collider toward this one
    Vec3 relativeVelocity;             // other's velocity minus this one's at the contact, before impact
    float relativeSpeed = 0.0f;        // length of relativeVelocity, metres per second
};

} // namespace eng
