#pragma once

namespace eng {

template <class T>
class RecordBuilder;

// A wheel's suspension: spring in newtons per metre, damper in newton seconds
// per metre, and the rest point as a fraction of the travel measured from full
// extension (0 = hanging fully out, 1 = fully compressed).
struct JointSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;

    static void Describe(RecordBuilder<JointSpring>& r);
    bool operator==(const JointSpring&) const = default;
};

} // namespace eng
