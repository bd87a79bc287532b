/*
 * Checks Vector2D: zero default construction, assignment from a scalar, compound and free
 * arithmetic, comparison with vectors and with scalars, and conversion to bool. It also checks
 * in-place rotation and the free length, distance, product and normalise functions. Results from
 * trigonometry or square roots are compared with kVectorEps or EXPECT_FLOAT_EQ; exact arithmetic
 * uses EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/vector2d.h"

namespace {

// Absolute tolerance for rotated coordinates, which carry the rounding of sin and cos.
constexpr float kVectorEps = 1e-5f;

TEST(Vector2D, ConstructionAndAssignment) {
    Vector2D zero;
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);

    Vector2D v(3.0f, -4.0f);
    Vector2D copy(v);
    EXPECT_EQ(copy, v);

    // Assigning a single float sets both components to it.
    copy = 7.5f;
    EXPECT_EQ(copy, Vector2D(7.5f, 7.5f));
}

TEST(Vector2D, CompoundOperatorsChangeInPlaceAndReturnSelf) {
    Vector2D v(1.0f, 2.0f);
    // Compound operators return the vector itself. The later steps chain on the running value:
    // (2,4) += 1 gives (3,5), then -= 2 gives (1,3).
    EXPECT_EQ(&(v += Vector2D(2.0f, 3.0f)), &v);
    EXPECT_EQ(v, Vector2D(3.0f, 5.0f));
    v -= Vector2D(1.0f, 1.0f);
    EXPECT_EQ(v, Vector2D(2.0f, 4.0f));
    v += 1.0f;
    EXPECT_EQ(v, Vector2D(3.0f, 5.0f));
    v -= 2.0f;
    EXPECT_EQ(v, Vector2D(1.0f, 3.0f));
    v *= 4.0f;
    EXPECT_EQ(v, Vector2D(4.0f, 12.0f));
    v /= 2.0f;
    EXPECT_EQ(v, Vector2D(2.0f, 6.0f));
}

TEST(Vector2D, ComparisonsAndTruthiness) {
    struct Case {
        Vector2D v;
        bool truthy;
        float scalar;
        bool equalsScalar;
    };
    // Only (0,0) is false as a bool. A vector equals a scalar only when both components equal it,
    // so (2,0) == 0 is false and (2,2) == 2 is true.
    const Case cases[] = {
        {{0.0f, 0.0f}, false, 0.0f, true},
        {{0.0f, 2.0f}, true, 2.0f, false},
        {{2.0f, 0.0f}, true, 0.0f, false},
        {{2.0f, 2.0f}, true, 2.0f, true},
        {{2.0f, 3.0f}, true, 2.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.v.x << ", " << c.v.y << ")");
        EXPECT_EQ(static_cast<bool>(c.v), c.truthy);
        // operator! must be the exact opposite of the bool conversion, and != the opposite of ==.
        EXPECT_EQ(!c.v, !c.truthy);
        EXPECT_EQ(c.v == c.scalar, c.equalsScalar);
        EXPECT_EQ(c.v != c.scalar, !c.equalsScalar);
    }
    EXPECT_TRUE(Vector2D(1.0f, 2.0f) != Vector2D(1.0f, 3.0f));
    EXPECT_FALSE(Vector2D(1.0f, 2.0f) != Vector2D(1.0f, 2.0f));
}

TEST(Vector2D, FreeArithmetic) {
    const Vector2D a(1.0f, 2.0f);
    const Vector2D b(3.0f, 5.0f);
    EXPECT_EQ(a + b, Vector2D(4.0f, 7.0f));
    EXPECT_EQ(a - b, Vector2D(-2.0f, -3.0f));
    EXPECT_EQ(a * 2.0f, Vector2D(2.0f, 4.0f));
    // Scalar multiplication works with the scalar on either side.
    EXPECT_EQ(2.0f * a, Vector2D(2.0f, 4.0f));
    EXPECT_EQ(b / 2.0f, Vector2D(1.5f, 2.5f));
    EXPECT_EQ(-a, Vector2D(-1.0f, -2.0f));
}

TEST(Vector2D, Rotation) {
    struct Case {
        float angle;
        bool degrees;
        Vector2D start;
        Vector2D expected;
    };
    const float halfPi = 1.5707964f;
    // Positive angles turn counterclockwise. The -90 case takes (0,2) to (2,0), a clockwise turn.
    // Through x' = x cos - y sin and y' = x sin + y cos, (1,1) by 90 gives (-1, 1).
    const Case cases[] = {
        {halfPi, false, {1.0f, 0.0f}, {0.0f, 1.0f}},
        {90.0f, true, {1.0f, 0.0f}, {0.0f, 1.0f}},
        // Both components come from the old values: (1, 1) by 90 degrees.
        {90.0f, true, {1.0f, 1.0f}, {-1.0f, 1.0f}},
        {-90.0f, true, {0.0f, 2.0f}, {2.0f, 0.0f}},
        {180.0f, true, {3.0f, -4.0f}, {-3.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << (c.degrees ? " deg" : " rad"));
        Vector2D v = c.start;
        // Both rotate methods return the vector itself.
        Vector2D& returned = c.degrees ? v.rotateDeg(c.angle) : v.rotateRad(c.angle);
        EXPECT_EQ(&returned, &v);
        EXPECT_NEAR(v.x, c.expected.x, kVectorEps);
        EXPECT_NEAR(v.y, c.expected.y, kVectorEps);
    }
}

TEST(Vector2D, RotateByOwnComponent) {
    // The angle may alias the vector being rotated.
    Vector2D v(0.0f, 1.5707964f);
    // Rotating (0, pi/2) by pi/2 gives x' = -pi/2 and y' = 0. The angle must therefore be read
    // before y changes.
    v.rotateRad(v.y);
    EXPECT_NEAR(v.x, -1.5707964f, kVectorEps);
    EXPECT_NEAR(v.y, 0.0f, kVectorEps);
}

TEST(Vector2D, LengthsDistancesAndProducts) {
    const Vector2D a(3.0f, 4.0f);
    EXPECT_FLOAT_EQ(Vector2DLength(a), 5.0f);
    EXPECT_FLOAT_EQ(Vector2DSquareLength(a), 25.0f);

    const Vector2D p(1.0f, 1.0f);
    const Vector2D q(4.0f, 5.0f);
    EXPECT_FLOAT_EQ(Vector2DDistance(p, q), 5.0f);
    EXPECT_FLOAT_EQ(Vector2DSquareDistance(p, q), 25.0f);
    // Squared distance gives the same result in either argument order.
    EXPECT_FLOAT_EQ(Vector2DSquareDistance(q, p), 25.0f);

    EXPECT_FLOAT_EQ(Vector2DDotProduct(Vector2D(1.0f, 2.0f), Vector2D(3.0f, 4.0f)), 11.0f);
    // Only the z part of the 3D cross product is returned, with its sign kept: 1*4 - 2*3 = -2.
    EXPECT_FLOAT_EQ(Vector2DCrossProductMag(Vector2D(1.0f, 2.0f), Vector2D(3.0f, 4.0f)), -2.0f);
    EXPECT_FLOAT_EQ(Vector2DCrossProductMag(Vector2D(1.0f, 0.0f), Vector2D(0.0f, 1.0f)), 1.0f);
}

TEST(Vector2D, Normalize) {
    Vector2D result(9.0f, 9.0f);
    // The first argument is the output. It is pre-filled with 9s so a skipped write would show.
    // (3,-4) has length 5, giving (0.6, -0.8).
    Vector2DNormalize(result, Vector2D(3.0f, -4.0f));
    EXPECT_FLOAT_EQ(result.x, 0.6f);
    EXPECT_FLOAT_EQ(result.y, -0.8f);

    // Normalising in place.
    Vector2D v(0.0f, 5.0f);
    Vector2DNormalize(v, v);
    EXPECT_EQ(v, Vector2D(0.0f, 1.0f));

    // A zero vector has no direction: the result is not a number.
    Vector2DNormalize(result, Vector2D());
    EXPECT_TRUE(std::isnan(result.x));
    EXPECT_TRUE(std::isnan(result.y));
}

}  // namespace
