#pragma once

namespace eng {

template <class T>
class RecordBuilder;

// How much grip a tyre gives as a function of its slip: rising to the
// extremum (slip, value), then easing down to the asymptote and staying there.
// The result is multiplied by `stiffness`.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // The curve itself at |slip|, times stiffness.
    float Evaluate(float slip) const;
    // The friction coefficient a contact solver should use at |slip|. Box2D's
    // contacts already hold a tyre that does not slide (that is the rising part
    // of the curve, where the force follows the load the car asks for), so
    // below the extremum the limit is the peak; beyond it the grip falls off
    // with the curve. Feeding the rising part itself would drop the limit to
    // zero whenever the solver has just stopped the slip and make it chatter.
    float GripLimit(float slip) const;

    static void Describe(RecordBuilder<WheelFrictionCurve>& r);
    bool operator==(const WheelFrictionCurve&) const = default;
};

} // namespace eng
