/*
 * Exercises 4x4 float matrices through their public operations: element layout, inverse and
 * determinant, composition from position, rotation and scale, and the projection and view
 * builders. Cases come from literal tables or are built on the spot, run through the matrix, and
 * compared with hand-computed results or with the same result reached another way. Rounded results
 * are compared within a tolerance, and exact equality is kept for values that are copied or come
 * out exact. The tests share no state, so they can run in any order.
 */
#include "platform/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "tests/platform/math/MathPrinters.h"

namespace rw {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in rw itself and not move
// into the unnamed namespace below. The identity prints as [1, 0, 0, 0; 0, 1, 0, 0; 0, 0, 1, 0; 0,
// 0, 0, 1].
void PrintTo(const Matrix4x4& m, std::ostream* os) {
    for (int row = 0; row < 4; ++row) {
        *os << (row == 0 ? "[" : " ");
        for (int column = 0; column < 4; ++column) {
            *os << m(row, column) << (column < 3 ? ", " : "");
        }
        *os << (row == 3 ? "]" : ";");
    }
}

namespace {

class Matrix4x4Test : public ::testing::Test {
protected:
    // A failure is reported at the line inside this helper, so tests that loop over cases add a
    // SCOPED_TRACE to tell which case failed. EXPECT lets the remaining checks run.
    static void ExpectVectorNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
        EXPECT_TRUE(Vector3::Approximately(actual, expected, tolerance))
            << ::testing::PrintToString(actual) << " vs " << ::testing::PrintToString(expected);
    }
};

// OpenGL reads the 16 floats column by column: the translation has to sit in elements 12..14.
TEST_F(Matrix4x4Test, StorageIsColumnMajorWithRowColumnAccess) {
    const Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(m(0, 3), 1.0f);
    EXPECT_EQ(m(1, 3), 2.0f);
    EXPECT_EQ(m(2, 3), 3.0f);
    EXPECT_EQ(m.Data()[12], 1.0f);
    EXPECT_EQ(m.Data()[13], 2.0f);
    EXPECT_EQ(m.Data()[14], 3.0f);
    // Element 3 is row 3, column 0. A row-major layout would hold the x translation, 1, here.
    EXPECT_EQ(m.Data()[3], 0.0f);
    EXPECT_EQ(Matrix4x4(), Matrix4x4::Identity());
}

TEST_F(Matrix4x4Test, InverseTimesMatrixIsIdentity) {
    Matrix4x4 general;
    const float values[16] = {2, -1, 0, 3, 1, 4, -2, 0.5f, 0, 3, 5, -1, 1, 0, 2, 7};
    for (int i = 0; i < 16; ++i) {
        // The list reads row by row whatever the storage order: values[7] = 0.5 lands in row 1,
        // column 3. Its last row is 1, 0, 2, 7, so an inverse that assumed 0, 0, 0, 1 there would
        // fail on this case.
        general(i / 4, i % 4) = values[i];
    }
    const Matrix4x4 cases[] = {
        Matrix4x4::Identity(),
        Matrix4x4::TRS({1, -2, 30}, Quaternion::Euler(10, 200, -35), {2, 0.5f, 3}),
        Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(-90, 90, 90), {-1, 1, 1}),
        Matrix4x4::Perspective(60, 9.0f / 16.0f, 0.1f, 500),
        Matrix4x4::Ortho(-5, 5, -8, 8, 0.3f, 100),
        Matrix4x4::LookAt({3, 10, -12}, {0, 0, 4}, Vector3::Up()),
        Matrix4x4::Perspective(40, 0.5625f, 0.3f, 1000) * Matrix4x4::LookAt({0, 20, -15}, {0, 0, 0}, Vector3::Up()),
        general,
    };
    for (const Matrix4x4& m : cases) {
        SCOPED_TRACE(::testing::PrintToString(m));
        // The two products round differently, so each order is checked on its own.
        EXPECT_TRUE(Matrix4x4::Approximately(m.Inverse() * m, Matrix4x4::Identity(), 1e-4f))
            << ::testing::PrintToString(m.Inverse() * m);
        EXPECT_TRUE(Matrix4x4::Approximately(m * m.Inverse(), Matrix4x4::Identity(), 1e-4f))
            << ::testing::PrintToString(m * m.Inverse());
    }
}

TEST_F(Matrix4x4Test, SingularMatrixHasNoInverse) {
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    // A determinant of 0 yields the zero matrix, not infinities or NaN from dividing by it, so
    // callers can test for it exactly.
    EXPECT_EQ(flat.Inverse(), Matrix4x4::Zero());
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24.0f);
}

TEST_F(Matrix4x4Test, TrsAgreesWithScaleThenRotateThenMove) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}},
        {{1, 2, 3}, {30, 45, 60}, {2, 2, 2}},
        {{-5, 0.5f, 12}, {-90, 90, 90}, {1, 3, 0.5f}},
        {{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}},
    };
    const Vector3 points[] = {Vector3::Forward(), Vector3::Right(), {1, -2, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.euler));
        const Quaternion rotation = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS(c.position, rotation, c.scale);
        // The rightmost factor acts first, so this product scales, then rotates, then moves.
        EXPECT_TRUE(Matrix4x4::Approximately(
            m, Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(c.scale)));
        for (const Vector3& p : points) {
            // The expected point comes from quaternion and vector arithmetic alone, so an error
            // shared by the matrix builders can't hide. In the first case Forward turns 90 degrees
            // about y and becomes {1, 0, 0}.
            const Vector3 expected = c.position + rotation * Vector3::Scale(c.scale, p);
            ExpectVectorNear(m.MultiplyPoint3x4(p), expected);
            // The last row here is 0, 0, 0, 1, so the general point transform must agree with the
            // 3x4 one.
            ExpectVectorNear(m.MultiplyPoint(p), expected);
            // A direction takes the scale and rotation but not the position.
            ExpectVectorNear(m.MultiplyVector(p), rotation * Vector3::Scale(c.scale, p));
        }
    }
}

TEST_F(Matrix4x4Test, ProductAppliesRightOperandFirst) {
    const Matrix4x4 move = Matrix4x4::Translate({10, 0, 0});
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::AngleAxis(90, Vector3::Up()));
    // Turn first: {0, 0, 1} becomes {1, 0, 0}, and the move makes it {11, 0, 0}.
    ExpectVectorNear((move * turn).MultiplyPoint3x4(Vector3::Forward()), {11, 0, 0});
    // Move first: {0, 0, 1} becomes {10, 0, 1}, and the turn carries x into -z and z into x,
    // giving {1, 0, -10}.
    ExpectVectorNear((turn * move).MultiplyPoint3x4(Vector3::Forward()), {1, 0, -10});
}

TEST_F(Matrix4x4Test, TransposeSwapsRowsAndColumns) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 3});
    const Matrix4x4 t = m.Transpose();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(t(row, column), m(column, row));
        }
    }
    // A rotation's transpose is its inverse.
    const Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30));
    // This needs a matrix without scale: m's scale {1, 2, 3} would leave 1, 4 and 9 on the
    // diagonal.
    EXPECT_TRUE(Matrix4x4::Approximately(r.Transpose() * r, Matrix4x4::Identity(), 1e-5f));
}

TEST_F(Matrix4x4Test, PerspectiveMapsFrustumToClipCube) {
    const float fovY = 60;
    const float aspect = 0.5f;
    const Matrix4x4 p = Matrix4x4::Perspective(fovY, aspect, 0.5f, 100);
    // Half the visible height at depth 1, about 0.577 for 60 degrees. At depth 10 the top edge is
    // at y = 5.77 and, with aspect 0.5, the right edge at x = 2.89.
    const float halfHeight = std::tan(fovY * 0.5f * Mathf::Deg2Rad);
    ExpectVectorNear(p.MultiplyPoint({0, 0, -0.5f}), {0, 0, -1});
    ExpectVectorNear(p.MultiplyPoint({0, 0, -100}), {0, 0, 1}, 1e-3f);
    for (const float depth : {1.0f, 10.0f, 80.0f}) {
        // Clip z is not linear in depth, so the expected z is read from the view axis at the same
        // depth. The check is that the top edge reaches y = 1 and that z doesn't change with
        // height.
        ExpectVectorNear(p.MultiplyPoint({0, halfHeight * depth, -depth}), {0, 1, p.MultiplyPoint({0, 0, -depth}).z});
        EXPECT_NEAR(p.MultiplyPoint({halfHeight * aspect * depth, 0, -depth}).x, 1.0f, 1e-4f);
    }
}

TEST_F(Matrix4x4Test, OrthoMapsBoxToClipCube) {
    // Near and far are distances along -z, so the box spans z from -1 to -11 and its centre is {2,
    // 1, -6}.
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 6, -1, 3, 1, 11);
    ExpectVectorNear(o.MultiplyPoint({-2, -1, -1}), {-1, -1, -1});
    ExpectVectorNear(o.MultiplyPoint({6, 3, -11}), {1, 1, 1});
    ExpectVectorNear(o.MultiplyPoint({2, 1, -6}), {0, 0, 0});
}

TEST_F(Matrix4x4Test, LookAtPutsTargetStraightAhead) {
    struct Case {
        Vector3 eye;
        Vector3 target;
        Vector3 up;
    };
    const Case cases[] = {
        {{0, 0, -10}, {0, 0, 0}, Vector3::Up()},
        {{3, 10, -12}, {1, 0, 4}, Vector3::Up()},
        // Straight down onto the road: up is along the view, so another up has to be found.
        {{0, 30, 0}, {0, 0, 0}, Vector3::Up()},
        {{5, 5, 5}, {5, 5, 9}, Vector3::Forward()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.eye));
        const Matrix4x4 view = Matrix4x4::LookAt(c.eye, c.target, c.up);
        const float distance = Vector3::Distance(c.eye, c.target);
        ExpectVectorNear(view.MultiplyPoint(c.eye), Vector3::Zero());
        ExpectVectorNear(view.MultiplyPoint(c.target), {0, 0, -distance});
        // A mirrored view would still pass both point checks above, but its determinant would be
        // -1.
        EXPECT_NEAR(view.Determinant(), 1.0f, 1e-4f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(std::isfinite(view(i, 3)));
        }
        // Up comes out on the upper half of the view where it can.
        if (Vector3::Cross(c.target - c.eye, c.up).SqrMagnitude() > 0.0f) {
            // Only the sign is tested because up needn't be perpendicular to the view: in the
            // second case y is about 0.85. The last two cases have up parallel to the view and
            // skip this.
            EXPECT_GT(view.MultiplyVector(c.up).y, 0.0f);
        }
    }
}

}  // namespace
}  // namespace rw
