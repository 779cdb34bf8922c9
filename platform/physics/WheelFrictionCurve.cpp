#include "platform/physics/WheelFrictionCurve.h"

#include <cmath>

#include "platform/Reflect.h"

namespace eng {
namespace {
float SmoothStep01(float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return t * t * (3.0f - 2.0f * t);
}

// At or past the extremum (s >= extremumSlip): ease from the extremum value to the asymptote value.
float FallingPart(const WheelFrictionCurve& c, float s) {
    if (c.asymptoteSlip <= c.extremumSlip || s >= c.asymptoteSlip) return c.asymptoteValue;
    float t = (s - c.extremumSlip) / (c.asymptoteSlip - c.extremumSlip);
    return c.extremumValue + (c.asymptoteValue - c.extremumValue) * SmoothStep01(t);
}
} // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::fabs(slip);
    float v;
    if (s < extremumSlip) {
        float u = 1.0f - s / extremumSlip;
        v = extremumValue * (1.0f - u * u);
    } else {
        v = FallingPart(*this, s);
    }
    return v * stiffness;
}

float WheelFrictionCurve::GripLimit(float slip) const {
    float s = std::fabs(slip);
    float v = s <= extremumSlip ? extremumValue : FallingPart(*this, s);
    return v * stiffness;
}

void WheelFrictionCurve::Describe(RecordBuilder<WheelFrictionCurve>& r) {
    r.Field("extremumSlip", &WheelFrictionCurve::extremumSlip);
    r.Field("extremumValue", &WheelFrictionCurve::extremumValue);
    r.Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip);
    r.Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue);
    r.Field("stiffness", &WheelFrictionCurve::stiffness);
}

} // namespace eng
