#pragma once

namespace eng {

template <class T>
class RecordBuilder;

// Surface properties of a collider. The dynamic friction is also how the game
// tells ground kinds apart (wheel sprays compare it exactly), so it is kept as
// given and never mixed into another number.
struct PhysicsMaterial {
    float dynamicFriction = 0.6f;
    float bounciness = 0.0f;

    static void Describe(RecordBuilder<PhysicsMaterial>& r);
    bool operator==(const PhysicsMaterial&) const = default;
};

} // namespace eng
