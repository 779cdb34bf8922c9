#pragma once
#include <algorithm>
#include <cmath>

namespace eng {

// Scalar helpers shared by the math types and game code (angles in degrees).
namespace Mathf {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Epsilon = 1e-6f;

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// 0 when a == b, so callers need no special case for an empty range.
constexpr float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// v wrapped into [0, length).
inline float Repeat(float v, float length) {
    if (length <= 0.0f) return 0.0f;
    float r = v - std::floor(v / length) * length;
    return r >= length ? 0.0f : r;
}
inline float PingPong(float v, float length) {
    float t = Repeat(v, length * 2.0f);
    return length - std::fabs(t - length);
}
// Angle in degrees wrapped into [0, 360).
inline float WrapAngle360(float deg) { return Repeat(deg, 360.0f); }
// Angle in degrees wrapped into (-180, 180].
inline float WrapAngle180(float deg) {
    float a = Repeat(deg, 360.0f);
    return a > 180.0f ? a - 360.0f : a;
}
// Shortest signed difference from `current` to `target`, in degrees.
inline float DeltaAngle(float current, float target) { return WrapAngle180(target - current); }
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
// Critically damped spring toward target; velocity is kept by the caller between calls.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                        float maxSpeed = 1e30f) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    float adjustedTarget = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = adjustedTarget + (change + temp) * exp;
    // Do not overshoot the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}

} // namespace Mathf
} // namespace eng
