#pragma once

#include "core/api/export.h"

// A two-component float vector used for positions, sizes, velocities and
// directions. Plain data: 8 bytes, x then y, no virtual functions.
struct OMBRELUNE_API Vector2D {
    float x;
    float y;

    Vector2D() : x(0.0f), y(0.0f) {}
    Vector2D(float xValue, float yValue) : x(xValue), y(yValue) {}
    Vector2D(const Vector2D&) = default;
    Vector2D& operator=(const Vector2D&) = default;

    // Sets both components to v.
    Vector2D& operator=(float v);

    Vector2D& operator+=(const Vector2D& rhs);
    Vector2D& operator-=(const Vector2D& rhs);
    Vector2D& operator+=(const float& v);
    Vector2D& operator-=(const float& v);
    Vector2D& operator*=(const float& v);
    Vector2D& operator/=(const float& v);

    bool operator==(const Vector2D& rhs) const;
    bool operator!=(const Vector2D& rhs) const;
    // True when both components equal v.
    bool operator==(const float& v) const;
    bool operator!=(const float& v) const;

    // True when the vector is not the zero vector.
    explicit operator bool() const;
    bool operator!() const;

    Vector2D operator-() const;

    // Rotate in place counter-clockwise (y up) by radians / degrees.
    Vector2D& rotateRad(const float& angle);
    Vector2D& rotateDeg(const float& degrees);
};

static_assert(sizeof(Vector2D) == 8, "Vector2D must stay two packed floats");

// Single-precision pi / 180, the factor every degree conversion uses.
inline constexpr float kDegToRad = 0.017453292f;

OMBRELUNE_API Vector2D operator+(const Vector2D& lhs, const Vector2D& rhs);
OMBRELUNE_API Vector2D operator-(const Vector2D& lhs, const Vector2D& rhs);
OMBRELUNE_API Vector2D operator*(const Vector2D& lhs, float rhs);
OMBRELUNE_API Vector2D operator*(float lhs, const Vector2D& rhs);
OMBRELUNE_API Vector2D operator/(const Vector2D& lhs, float rhs);

// result = v / |v|. A zero vector gives NaN components.
OMBRELUNE_API void Vector2DNormalize(Vector2D& result, const Vector2D& v);
OMBRELUNE_API float Vector2DLength(const Vector2D& v);
OMBRELUNE_API float Vector2DSquareLength(const Vector2D& v);
OMBRELUNE_API float Vector2DDistance(const Vector2D& a, const Vector2D& b);
OMBRELUNE_API float Vector2DSquareDistance(const Vector2D& a, const Vector2D& b);
OMBRELUNE_API float Vector2DDotProduct(const Vector2D& a, const Vector2D& b);
// The z component of the 3D cross product of (a, 0) and (b, 0).
OMBRELUNE_API float Vector2DCrossProductMag(const Vector2D& a, const Vector2D& b);
