#pragma once
#include "platform/math/Mat3.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace eng {

// An affine or projective 4x4 matrix, row-major storage, acting on column vectors
// (p' = M * p). Object-to-world matrices are TRS(position, rotation, scale).
struct Mat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static constexpr Mat4 Identity() { return {}; }
    static constexpr Mat4 Translate(Vec3 t) {
        Mat4 r;
        r.m[0][3] = t.x; r.m[1][3] = t.y; r.m[2][3] = t.z;
        return r;
    }
    static constexpr Mat4 Scale(Vec3 s) {
        Mat4 r;
        r.m[0][0] = s.x; r.m[1][1] = s.y; r.m[2][2] = s.z;
        return r;
    }
    static constexpr Mat4 Rotate(Quat q) { return FromMat3(Mat3::FromQuat(q)); }
    static constexpr Mat4 FromMat3(const Mat3& a, Vec3 t = {}) {
        Mat4 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[i][j];
        r.m[0][3] = t.x; r.m[1][3] = t.y; r.m[2][3] = t.z;
        return r;
    }
    // Translation * Rotation * Scale, computed directly.
    static constexpr Mat4 TRS(Vec3 t, Quat q, Vec3 s = Vec3::One()) {
        Mat3 a = Mat3::FromQuat(q);
        Mat4 r;
        for (int i = 0; i < 3; ++i) {
            r.m[i][0] = a.m[i][0] * s.x;
            r.m[i][1] = a.m[i][1] * s.y;
            r.m[i][2] = a.m[i][2] * s.z;
        }
        r.m[0][3] = t.x; r.m[1][3] = t.y; r.m[2][3] = t.z;
        return r;
    }

    constexpr Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
        return r;
    }
    constexpr Vec4 operator*(Vec4 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
                m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w};
    }
    // Affine point transform (ignores the projective row).
    constexpr Vec3 MultiplyPoint(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    constexpr Vec3 MultiplyVector(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    constexpr Vec3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
    constexpr Mat3 Linear() const {
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][j];
        return r;
    }
    constexpr Mat4 Transposed() const {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
        return r;
    }
    // General inverse; a singular matrix gives the identity rather than NaNs.
    Mat4 Inverse() const;
    // Inverse of rotation+translation+positive scale, cheaper than Inverse().
    Mat4 AffineInverse() const;

    constexpr bool operator==(const Mat4&) const = default;
};

} // namespace eng
