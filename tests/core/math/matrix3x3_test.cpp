/*
 * Checks the row-major 3x3 float matrix: construction, products, point transforms, the builder
 * functions, transpose, inverse and conversion to a column-major GLM matrix. Results are compared
 * element by element through expectNear with a fixed tolerance, because rotations and inverses
 * carry float rounding. Several tests pass one object as both source and destination (d *= d, a
 * transpose into itself, an inverse into itself). These pin down that each operation reads all of
 * its input before it writes any output.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/matrix3x3.h"

namespace {

// Absolute tolerance per element. Products of 90-degree sines and cosines miss an exact 0 or 1 by
// far less than this.
constexpr float kMatrixEps = 1e-5f;

// Walks the nine stored floats in storage order. With row-major storage, a failing index i is row
// i/3, column i%3.
void expectNear(const Matrix3x3& actual, const Matrix3x3& expected) {
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(actual.m[i], expected.m[i], kMatrixEps) << "element " << i;
    }
}

TEST(Matrix3x3, ConstructorsStoreRowByRow) {
    const float values[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const Matrix3x3 fromArray(values);
    const Matrix3x3 fromArgs(1, 2, 3, 4, 5, 6, 7, 8, 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(fromArray.m[i], values[i]);
        EXPECT_EQ(fromArgs.m[i], values[i]);
    }
    // fromArgs(0, 2) is 3 and fromArgs(2, 0) is 7, so operator() takes (row, column) over the
    // row-major array.
    EXPECT_EQ(fromArgs(0, 2), 3.0f);
    EXPECT_EQ(fromArgs(2, 0), 7.0f);
}

TEST(Matrix3x3, ProductPutsTheRightFactorOnTheRight) {
    const Matrix3x3 a(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const Matrix3x3 b(9, 8, 7, 6, 5, 4, 3, 2, 1);
    // Worked element: (0,0) = 1*9 + 2*6 + 3*3 = 30, and (0,1) = 1*8 + 2*5 + 3*2 = 24.
    const Matrix3x3 ab(30, 24, 18, 84, 69, 54, 138, 114, 90);
    expectNear(a * b, ab);

    Matrix3x3 c = a;
    // *= returns the left operand itself, so calls can chain.
    EXPECT_EQ(&(c *= b), &c);
    expectNear(c, ab);

    // Multiplying by itself in place still reads the old values.
    Matrix3x3 d = a;
    d *= d;
    // First row of a*a: 1*1 + 2*4 + 3*7 = 30 and 1*2 + 2*5 + 3*8 = 36.
    expectNear(d, Matrix3x3(30, 36, 42, 66, 81, 96, 102, 126, 150));
}

TEST(Matrix3x3, TransformsPoints) {
    Matrix3x3 t;
    Mtx33Translate(t, 5.0f, -3.0f);
    const Vector2D moved = t * Vector2D(0.0f, 0.0f);
    EXPECT_EQ(moved, Vector2D(5.0f, -3.0f));

    // Scale, then rotate, then translate: T * R * S applied to (1, 0).
    Matrix3x3 s;
    Matrix3x3 r;
    Mtx33Scale(s, 2.0f, 3.0f);
    Mtx33RotDeg(r, 90.0f);
    // Products apply right to left. S takes (1,0) to (2,0), R by +90 degrees gives (0,2), and T
    // adds (5,-3) to give (5,-1).
    const Vector2D p = t * r * s * Vector2D(1.0f, 0.0f);
    EXPECT_NEAR(p.x, 5.0f, kMatrixEps);
    EXPECT_NEAR(p.y, -1.0f, kMatrixEps);

    // The third row plays no part in transforming a point.
    const Matrix3x3 odd(1, 0, 2, 0, 1, 3, 9, 9, 9);
    // The point is read with an implied third coordinate of 1: x = 1 + 0 + 2 = 3 and y = 0 + 1 + 3
    // = 4. The 9s are never used and nothing is divided.
    EXPECT_EQ(odd * Vector2D(1.0f, 1.0f), Vector2D(3.0f, 4.0f));
}

TEST(Matrix3x3, BuildersWriteEveryElement) {
    struct Case {
        const char* name;
        void (*build)(Matrix3x3&);
        Matrix3x3 expected;
    };
    // A positive angle turns counterclockwise: cosine on the diagonal and minus sine at (0,1).
    const Case cases[] = {
        {"identity", [](Matrix3x3& m) { Mtx33Identity(m); }, Matrix3x3(1, 0, 0, 0, 1, 0, 0, 0, 1)},
        {"translate", [](Matrix3x3& m) { Mtx33Translate(m, 2, 3); }, Matrix3x3(1, 0, 2, 0, 1, 3, 0, 0, 1)},
        {"scale", [](Matrix3x3& m) { Mtx33Scale(m, 2, 3); }, Matrix3x3(2, 0, 0, 0, 3, 0, 0, 0, 1)},
        {"rotate rad", [](Matrix3x3& m) { Mtx33RotRad(m, 1.5707964f); }, Matrix3x3(0, -1, 0, 1, 0, 0, 0, 0, 1)},
        {"rotate deg", [](Matrix3x3& m) { Mtx33RotDeg(m, 90.0f); }, Matrix3x3(0, -1, 0, 1, 0, 0, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from all 7s, so any element a builder leaves unwritten keeps its 7 and
        // fails the comparison.
        Matrix3x3 m(7, 7, 7, 7, 7, 7, 7, 7, 7);
        c.build(m);
        expectNear(m, c.expected);
    }
}

TEST(Matrix3x3, RotDegMatchesRotRad) {
    for (float degrees : {-270.0f, -45.0f, 0.0f, 30.0f, 90.0f, 123.0f}) {
        Matrix3x3 byDeg;
        Matrix3x3 byRad;
        Mtx33RotDeg(byDeg, degrees);
        // 0.017453292 is pi/180, turning degrees into radians. The list covers negative, zero and
        // over-90 angles.
        Mtx33RotRad(byRad, degrees * 0.017453292f);
        expectNear(byDeg, byRad);
    }
}

TEST(Matrix3x3, Transpose) {
    const Matrix3x3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const Matrix3x3 expected(1, 4, 7, 2, 5, 8, 3, 6, 9);

    Matrix3x3 result;
    Mtx33Transpose(result, m);
    expectNear(result, expected);

    // Transposing a matrix into itself.
    Matrix3x3 inPlace = m;
    Mtx33Transpose(inPlace, inPlace);
    expectNear(inPlace, expected);
}

TEST(Matrix3x3, InverseOfInvertibleMatrices) {
    Matrix3x3 scale;
    Mtx33Scale(scale, 2.0f, 4.0f);
    Matrix3x3 inverse;
    float det = 0.0f;
    // The result and determinant go out through pointers. The determinant of diag(2, 4, 1) is 8.
    Mtx33Inverse(&inverse, &det, scale);
    EXPECT_FLOAT_EQ(det, 8.0f);
    Matrix3x3 expected;
    Mtx33Scale(expected, 0.5f, 0.25f);
    expectNear(inverse, expected);

    // A general affine matrix times its inverse is the identity.
    Matrix3x3 t;
    Matrix3x3 r;
    Mtx33Translate(t, 3.0f, -2.0f);
    Mtx33RotDeg(r, 30.0f);
    const Matrix3x3 m = t * r * scale;
    Mtx33Inverse(&inverse, &det, m);
    Matrix3x3 identity;
    Mtx33Identity(identity);
    // The matrix is compared against the identity instead of fixed numbers, because the entries
    // carry cos 30 and sin 30.
    expectNear(m * inverse, identity);

    // The result may be the input matrix itself.
    Matrix3x3 same = m;
    Mtx33Inverse(&same, &det, same);
    expectNear(same, inverse);

    // A matrix with a non-trivial last row.
    const Matrix3x3 general(2, 1, 1, 1, 3, 2, 1, 0, 0);
    Mtx33Inverse(&inverse, &det, general);
    // Expanding along the last row (1, 0, 0) gives 1 * (1*2 - 1*3) = -1.
    EXPECT_FLOAT_EQ(det, -1.0f);
    expectNear(inverse, Matrix3x3(0, 0, 1, -2, 1, 3, 3, -1, -5));
    expectNear(general * inverse, identity);
}

TEST(Matrix3x3, InverseOfSingularMatrixLeavesResult) {
    const Matrix3x3 singular(1, 2, 3, 2, 4, 6, 0, 0, 1);
    Matrix3x3 result(5, 5, 5, 5, 5, 5, 5, 5, 5);
    float det = 42.0f;
    // Rows 0 and 1 are proportional, so the determinant is 0. The result must keep its 5s
    // untouched.
    Mtx33Inverse(&result, &det, singular);
    EXPECT_EQ(det, 0.0f);
    expectNear(result, Matrix3x3(5, 5, 5, 5, 5, 5, 5, 5, 5));
}

TEST(Matrix3x3, ToGLMGoesByColumns) {
    const Matrix3x3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const glm::mat3 g = Mtx33ToGLM(m);
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            // GLM indexes column first, so g[c][r] must equal m(r, c).
            EXPECT_EQ(g[c][r], m(r, c)) << "row " << r << " column " << c;
        }
    }
    // The translation ends up in GLM's third column, where GLM expects it.
    Matrix3x3 t;
    Mtx33Translate(t, 4.0f, 6.0f);
    // (1,1,1) plus the translation in the third column gives (5, 7, 1).
    const glm::vec3 moved = Mtx33ToGLM(t) * glm::vec3(1.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(moved.x, 5.0f);
    EXPECT_FLOAT_EQ(moved.y, 7.0f);
    EXPECT_FLOAT_EQ(moved.z, 1.0f);
}

}  // namespace
