/*
 * Builds, combines and applies 4x4 transforms stored as m[column][row], so translation sits in
 * m[3] and A * B applies B first. Most builders fill in only the cells that differ from the
 * identity, which they rely on a default Mat4 to be. Both projections look along +z and map the
 * near plane to -1 and the far plane to +1.
 */
#include "math/Mat4.h"

#include <cmath>
#include <cstring>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

Mat4 Mat4::Translate(const Vec3& t) {
    Mat4 r;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Mat4 Mat4::Scale(const Vec3& s) {
    Mat4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Mat4 Mat4::Rotate(const Quat& q) {
    Mat4 r;
    // The columns of a rotation matrix are the rotated axes, so turning the three unit axes gives
    // the whole matrix.
    Vec3 c0 = q * Vec3::right(), c1 = q * Vec3::up(), c2 = q * Vec3::forward();
    r.m[0][0] = c0.x; r.m[0][1] = c0.y; r.m[0][2] = c0.z;
    r.m[1][0] = c1.x; r.m[1][1] = c1.y; r.m[1][2] = c1.z;
    r.m[2][0] = c2.x; r.m[2][1] = c2.y; r.m[2][2] = c2.z;
    return r;
}

Mat4 Mat4::TRS(const Vec3& t, const Quat& rot, const Vec3& s) {
    Mat4 r = Rotate(rot);
    for (int row = 0; row < 3; ++row) {
        // Scaling the columns equals Rotate(rot) * Scale(s) without a full product: points are
        // scaled, then rotated, then moved.
        r.m[0][row] *= s.x;
        r.m[1][row] *= s.y;
        r.m[2][row] *= s.z;
    }
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Mat4 r;
    // The identity's 1 in m[3][3] must go: w has to be the view-space z alone, which m[2][3]
    // supplies for the later divide.
    std::memset(r.m, 0, sizeof(r.m));
    r.m[0][0] = f / aspect;
    r.m[1][1] = f;
    // With near 1 and far 3 this is 2 and m[3][2] is -3: z = 1 gives (2 - 3) / 1 = -1, and z = 3
    // gives (6 - 3) / 3 = 1.
    r.m[2][2] = (farZ + nearZ) / (farZ - nearZ);
    r.m[2][3] = 1.0f;
    r.m[3][2] = -2.0f * farZ * nearZ / (farZ - nearZ);
    return r;
}

Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r;
    r.m[0][0] = 2.0f / (right - left);
    r.m[1][1] = 2.0f / (top - bottom);
    r.m[2][2] = 2.0f / (farZ - nearZ);
    // Moves the middle of the range to 0: for left 0 and right 10, x scales by 0.2 and shifts by
    // -1, so 10 lands on 1.
    r.m[3][0] = -(right + left) / (right - left);
    r.m[3][1] = -(top + bottom) / (top - bottom);
    r.m[3][2] = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Mat4 Mat4::View(const Vec3& eye, const Quat& rot) {
    // The inverse of placing the camera: first undo its position, then its rotation.
    return Rotate(Quat::Inverse(rot)) * Translate(-eye);
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r.m[c][row] = m[0][row] * o.m[c][0] + m[1][row] * o.m[c][1] + m[2][row] * o.m[c][2] + m[3][row] * o.m[c][3];
    return r;
}

Vec4 Mat4::operator*(const Vec4& v) const {
    Vec4 r;
    for (int row = 0; row < 4; ++row) r[row] = m[0][row] * v.x + m[1][row] * v.y + m[2][row] * v.z + m[3][row] * v.w;
    return r;
}

Vec3 Mat4::MultiplyPoint(const Vec3& p) const {
    Vec4 r = *this * Vec4(p, 1.0f);
    // With w = 0 there is nothing to divide by, so the coordinates are returned undivided.
    float w = r.w == 0.0f ? 1.0f : r.w;
    return {r.x / w, r.y / w, r.z / w};
}

// Skips the bottom row and the divide, so it matches MultiplyPoint only for matrices whose bottom
// row is 0, 0, 0, 1, not for Perspective.
Vec3 Mat4::MultiplyPoint3x4(const Vec3& p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out column 3, so translation does not affect directions; scale still changes their
// length.
Vec3 Mat4::MultiplyVector(const Vec3& v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::Inverse() const {
    glm::mat4 g;
    // glm also stores its matrices column by column, so the floats copy across without a
    // transpose.
    std::memcpy(&g[0][0], m, sizeof(m));
    glm::mat4 inv = glm::inverse(g);
    Mat4 r;
    std::memcpy(r.m, &inv[0][0], sizeof(m));
    return r;
}

Mat4 Mat4::Transposed() const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.m[c][row] = m[row][c];
    return r;
}
