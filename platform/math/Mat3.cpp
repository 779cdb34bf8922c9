#include "platform/math/Mat3.h"

#include <cmath>

namespace eng {

Mat3 Mat3::Euler(Vec3 deg) {
    float cx = std::cos(deg.x * Mathf::Deg2Rad), sx = std::sin(deg.x * Mathf::Deg2Rad);
    float cy = std::cos(deg.y * Mathf::Deg2Rad), sy = std::sin(deg.y * Mathf::Deg2Rad);
    float cz = std::cos(deg.z * Mathf::Deg2Rad), sz = std::sin(deg.z * Mathf::Deg2Rad);
    Mat3 r;
    r.m[0][0] = cy * cz + sy * sx * sz; r.m[0][1] = -cy * sz + sy * sx * cz; r.m[0][2] = sy * cx;
    r.m[1][0] = cx * sz;                r.m[1][1] = cx * cz;                 r.m[1][2] = -sx;
    r.m[2][0] = -sy * cz + cy * sx * sz; r.m[2][1] = sy * sz + cy * sx * cz; r.m[2][2] = cy * cx;
    return r;
}

Vec3 Mat3::ToEuler() const {
    float sx = Mathf::Clamp(-m[1][2], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[0][2], m[2][2]);
        z = std::atan2(m[1][0], m[1][1]);
    } else {
        // Gimbal lock: only y + z (or y - z) is defined; keep roll at zero.
        y = std::atan2(-m[2][0], m[0][0]);
        z = 0.0f;
    }
    return {Mathf::WrapAngle360(x * Mathf::Rad2Deg), Mathf::WrapAngle360(y * Mathf::Rad2Deg),
            Mathf::WrapAngle360(z * Mathf::Rad2Deg)};
}

Quat Mat3::ToQuat() const {
    float tr = m[0][0] + m[1][1] + m[2][2];
    Quat q;
    if (tr > 0.0f) {
        float s = std::sqrt(tr + 1.0f) * 2.0f;
        q = {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25f * s};
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f;
        q = {0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
    } else if (m[1][1] > m[2][2]) {
        float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f;
        q = {(m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
    } else {
        float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f;
        q = {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[1][0] - m[0][1]) / s};
    }
    return q.Normalized();
}

} // namespace eng
