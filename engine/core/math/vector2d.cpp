/*
 * Implements Vector2D's component-wise arithmetic, exact comparisons and in-place rotation, plus
 * free functions for length, distance, normalisation, dot product and the 2D cross product.
 * Compound operators change the vector and return it, so calls chain; binary operators build a new
 * vector. Length and distance take the square root of their squared forms, so comparisons can use
 * the squared functions and skip the root.
 */
#include "core/math/vector2d.h"

#include <cmath>

Vector2D& Vector2D::operator=(float v) {
    x = v;
    y = v;
    return *this;
}

Vector2D& Vector2D::operator+=(const Vector2D& rhs) {
    x += rhs.x;
    y += rhs.y;
    return *this;
}

Vector2D& Vector2D::operator-=(const Vector2D& rhs) {
    x -= rhs.x;
    y -= rhs.y;
    return *this;
}

Vector2D& Vector2D::operator+=(const float& v) {
    x += v;
    y += v;
    return *this;
}

Vector2D& Vector2D::operator-=(const float& v) {
    x -= v;
    y -= v;
    return *this;
}

Vector2D& Vector2D::operator*=(const float& v) {
    x *= v;
    y *= v;
    return *this;
}

Vector2D& Vector2D::operator/=(const float& v) {
    x /= v;
    y /= v;
    return *this;
}

// Exact float equality: values that differ only by rounding compare unequal.
bool Vector2D::operator==(const Vector2D& rhs) const {
    return x == rhs.x && y == rhs.y;
}

bool Vector2D::operator!=(const Vector2D& rhs) const {
    return !(*this == rhs);
}

bool Vector2D::operator==(const float& v) const {
    return x == v && y == v;
}

bool Vector2D::operator!=(const float& v) const {
    return !(*this == v);
}

Vector2D::operator bool() const {
    // -0.0f compares equal to 0.0f, so a vector of negative zeros is false.
    return x != 0.0f || y != 0.0f;
}

bool Vector2D::operator!() const {
    return x == 0.0f && y == 0.0f;
}

Vector2D Vector2D::operator-() const {
    return Vector2D(-x, -y);
}

Vector2D& Vector2D::rotateRad(const float& angle) {
    // Copy first: angle may refer to one of our own components.
    const float a = angle;
    const float c = std::cos(a);
    const float s = std::sin(a);
    // The old components are kept because the new y needs the x from before the update.
    const float oldX = x;
    const float oldY = y;
    // Example: (1, 0) by pi/2 uses c = 0 and s = 1 and becomes (0, 1), up to rounding.
    x = c * oldX - s * oldY;
    y = c * oldY + s * oldX;
    return *this;
}

Vector2D& Vector2D::rotateDeg(const float& degrees) {
    return rotateRad(degrees * kDegToRad);
}

Vector2D operator+(const Vector2D& lhs, const Vector2D& rhs) {
    return Vector2D(lhs.x + rhs.x, lhs.y + rhs.y);
}

Vector2D operator-(const Vector2D& lhs, const Vector2D& rhs) {
    return Vector2D(lhs.x - rhs.x, lhs.y - rhs.y);
}

Vector2D operator*(const Vector2D& lhs, float rhs) {
    return Vector2D(lhs.x * rhs, lhs.y * rhs);
}

Vector2D operator*(float lhs, const Vector2D& rhs) {
    return Vector2D(lhs * rhs.x, lhs * rhs.y);
}

Vector2D operator/(const Vector2D& lhs, float rhs) {
    return Vector2D(lhs.x / rhs, lhs.y / rhs);
}

void Vector2DNormalize(Vector2D& result, const Vector2D& v) {
    const float length = Vector2DLength(v);
    // Example: (3, 4) has length 5 and becomes (0.6, 0.8).
    result = Vector2D(v.x / length, v.y / length);
}

float Vector2DLength(const Vector2D& v) {
    return std::sqrt(Vector2DSquareLength(v));
}

float Vector2DSquareLength(const Vector2D& v) {
    return v.x * v.x + v.y * v.y;
}

float Vector2DDistance(const Vector2D& a, const Vector2D& b) {
    return std::sqrt(Vector2DSquareDistance(a, b));
}

float Vector2DSquareDistance(const Vector2D& a, const Vector2D& b) {
    const float dx = a.x - b.x;
    // dy runs the other way from dx, which cancels once squared: (1, 2) and (4, 6) give 9 + 16 =
    // 25, so the distance is 5.
    const float dy = b.y - a.y;
    return dx * dx + dy * dy;
}

float Vector2DDotProduct(const Vector2D& a, const Vector2D& b) {
    return a.x * b.x + a.y * b.y;
}

float Vector2DCrossProductMag(const Vector2D& a, const Vector2D& b) {
    // Positive when b lies counter-clockwise of a: (1, 0) and (0, 1) give 1, and swapping them
    // gives -1.
    return a.x * b.y - a.y * b.x;
}
