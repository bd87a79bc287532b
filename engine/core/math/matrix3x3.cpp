/*
 * Implements the row-major affine matrix: the matrix and point products, builders for identity,
 * translation, scale and rotation, and the transpose, inverse and GLM conversion. Each builder
 * overwrites its result with a fresh matrix rather than composing onto it, so callers combine
 * transforms with operator* or *=, and in a product the right-hand matrix is applied to a point
 * first.
 */
#include "core/math/matrix3x3.h"

#include <cmath>

// Reads exactly nine floats from p, so p must point at least that many.
Matrix3x3::Matrix3x3(const float* p) {
    for (int i = 0; i < 9; ++i) {
        m[i] = p[i];
    }
}

Matrix3x3::Matrix3x3(float m00, float m01, float m02,
                     float m10, float m11, float m12,
                     float m20, float m21, float m22)
    : m{m00, m01, m02, m10, m11, m12, m20, m21, m22} {}

// operator* fills a separate matrix before the assignment, so a *= a multiplies by the old a.
Matrix3x3& Matrix3x3::operator*=(const Matrix3x3& rhs) {
    *this = *this * rhs;
    return *this;
}

Matrix3x3 operator*(const Matrix3x3& a, const Matrix3x3& b) {
    Matrix3x3 out;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Row r of a dotted with column c of b.
            out(r, c) = a(r, 0) * b(0, c) + a(r, 1) * b(1, c) + a(r, 2) * b(2, c);
        }
    }
    return out;
}

Vector2D operator*(const Matrix3x3& m, const Vector2D& v) {
    // Treats v as (x, y, 1), so the third column adds the translation: Mtx33Translate by (3, -2)
    // maps (1, 1) to (4, -1).
    return Vector2D(m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2),
                    m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2));
}

void Mtx33Identity(Matrix3x3& result) {
    result = Matrix3x3(1.0f, 0.0f, 0.0f,
                       0.0f, 1.0f, 0.0f,
                       0.0f, 0.0f, 1.0f);
}

void Mtx33Translate(Matrix3x3& result, float x, float y) {
    result = Matrix3x3(1.0f, 0.0f, x,
                       0.0f, 1.0f, y,
                       0.0f, 0.0f, 1.0f);
}

void Mtx33Scale(Matrix3x3& result, float x, float y) {
    result = Matrix3x3(x, 0.0f, 0.0f,
                       0.0f, y, 0.0f,
                       0.0f, 0.0f, 1.0f);
}

void Mtx33RotRad(Matrix3x3& result, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Counter-clockwise with y up: an angle of pi/2 gives c = 0 and s = 1, mapping (1, 0) to (0,
    // 1).
    result = Matrix3x3(c, -s, 0.0f,
                       s, c, 0.0f,
                       0.0f, 0.0f, 1.0f);
}

void Mtx33RotDeg(Matrix3x3& result, float degrees) {
    Mtx33RotRad(result, degrees * kDegToRad);
}

void Mtx33Transpose(Matrix3x3& result, const Matrix3x3& m) {
    // Build the transpose in a copy so result may be m itself.
    Matrix3x3 t;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            t(r, c) = m(c, r);
        }
    }
    result = t;
}

void Mtx33Inverse(Matrix3x3* result, float* determinant, const Matrix3x3& m) {
    // All nine entries are copied to locals before result is written, which is what lets result
    // point at m.
    const float a0 = m.m[0], a1 = m.m[1], a2 = m.m[2];
    const float a3 = m.m[3], a4 = m.m[4], a5 = m.m[5];
    const float a6 = m.m[6], a7 = m.m[7], a8 = m.m[8];

    // The six-term rule of Sarrus over the rows; the identity gives 1.
    const float det = a0 * a4 * a8 + a1 * a5 * a6 + a2 * a3 * a7
                    - a0 * a5 * a7 - a3 * a1 * a8 - a2 * a4 * a6;
    *determinant = det;
    if (det == 0.0f) {
        return;
    }

    // cRC is the signed cofactor of row R, column C; the inverse below places it at row C, column
    // R.
    const float c00 = a4 * a8 - a5 * a7;
    const float c01 = -(a3 * a8 - a6 * a5);
    const float c02 = a3 * a7 - a6 * a4;
    const float c10 = -(a1 * a8 - a2 * a7);
    const float c11 = a0 * a8 - a2 * a6;
    const float c12 = -(a0 * a7 - a1 * a6);
    const float c20 = a1 * a5 - a2 * a4;
    const float c21 = -(a0 * a5 - a2 * a3);
    const float c22 = a0 * a4 - a1 * a3;

    // The inverse is the adjugate (transposed cofactors) over the determinant.
    *result = Matrix3x3(c00 / det, c10 / det, c20 / det,
                        c01 / det, c11 / det, c21 / det,
                        c02 / det, c12 / det, c22 / det);
}

glm::mat3 Mtx33ToGLM(Matrix3x3 m) {
    glm::mat3 out;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            // GLM indexes column first, so out[c][r] takes row r, column c, and the translation in
            // m[2] and m[5] lands in out[2].
            out[c][r] = m(r, c);
        }
    }
    return out;
}
