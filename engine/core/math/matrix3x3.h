#pragma once

#include <glm/mat3x3.hpp>

#include "core/api/export.h"
#include "core/math/vector2d.h"

// A 3x3 float matrix for 2D affine transforms, stored row by row: the element
// of row r and column c is m[3 * r + c]. Points are column vectors multiplied
// on the right, so the translation sits in m[2] and m[5].
struct OMBRELUNE_API Matrix3x3 {
    float m[9];

    // The zero matrix.
    Matrix3x3() : m{} {}
    // Nine floats in storage order.
    explicit Matrix3x3(const float* p);
    // Row 0, then row 1, then row 2.
    Matrix3x3(float m00, float m01, float m02,
              float m10, float m11, float m12,
              float m20, float m21, float m22);
    Matrix3x3(const Matrix3x3&) = default;
    Matrix3x3& operator=(const Matrix3x3&) = default;

    float& operator()(int row, int col) { return m[3 * row + col]; }
    float operator()(int row, int col) const { return m[3 * row + col]; }

    // this = this * rhs.
    Matrix3x3& operator*=(const Matrix3x3& rhs);
};

static_assert(sizeof(Matrix3x3) == 9 * sizeof(float), "Matrix3x3 must stay nine packed floats");

OMBRELUNE_API Matrix3x3 operator*(const Matrix3x3& a, const Matrix3x3& b);
// Transforms the point v (z = 1); the third row is ignored.
OMBRELUNE_API Vector2D operator*(const Matrix3x3& m, const Vector2D& v);

OMBRELUNE_API void Mtx33Identity(Matrix3x3& result);
OMBRELUNE_API void Mtx33Translate(Matrix3x3& result, float x, float y);
OMBRELUNE_API void Mtx33Scale(Matrix3x3& result, float x, float y);
OMBRELUNE_API void Mtx33RotRad(Matrix3x3& result, float angle);
OMBRELUNE_API void Mtx33RotDeg(Matrix3x3& result, float degrees);
// result may be the same matrix as m.
OMBRELUNE_API void Mtx33Transpose(Matrix3x3& result, const Matrix3x3& m);
// Writes the determinant of m. When it is 0 the result is left untouched;
// otherwise result = inverse of m. result may point at m.
OMBRELUNE_API void Mtx33Inverse(Matrix3x3* result, float* determinant, const Matrix3x3& m);
// The same matrix in GLM's column-major layout.
OMBRELUNE_API glm::mat3 Mtx33ToGLM(Matrix3x3 m);
