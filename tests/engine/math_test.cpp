/*
 * Pins the conventions of hkvMat4 by sending single vectors through it: the unit and sense of
 * rotation, the order of multiplication, inversion and the sign of the determinant. Vectors are
 * compared per component within 1e-6, because sines and cosines in float are not exact.
 */
#include "engine/math/hkvMat4.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(const hkvVec3& a, const hkvVec3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-6f);
    EXPECT_NEAR(a.y, b.y, 1e-6f);
    EXPECT_NEAR(a.z, b.z, 1e-6f);
}

TEST(Math, RotationsAreCounterClockwiseInDegrees)
{
    // Each row turns one axis into the next, X to Y, Y to Z and Z to X; a clockwise turn would
    // flip the sign of the result.
    struct Row { void (hkvMat4::*set)(float); hkvVec3 in, out; } rows[] = {
        {&hkvMat4::setRotationMatrixZ, {1, 0, 0}, {0, 1, 0}},
        {&hkvMat4::setRotationMatrixX, {0, 1, 0}, {0, 0, 1}},
        {&hkvMat4::setRotationMatrixY, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Row& row : rows)
    {
        hkvMat4 m;
        (m.*row.set)(90.0f);
        ExpectNear(m.transformDirection(row.in), row.out);
    }
}

TEST(Math, MultiplyAppliesTheRightOperandFirst)
{
    hkvMat4 rotate;
    rotate.setRotationMatrixZ(90.0f);
    hkvMat4 move;
    move.setTranslation({10, 0, 0});
    // Move first, then rotate: (1,0,0) -> (11,0,0) -> (0,11,0).
    ExpectNear(rotate.multiply(move).transformPosition({1, 0, 0}), {0, 11, 0});
    // Rotate first, then move: (1,0,0) -> (0,1,0) -> (10,1,0).
    ExpectNear(move.multiply(rotate).transformPosition({1, 0, 0}), {10, 1, 0});
}

TEST(Math, InverseAndMirror)
{
    hkvMat4 m;
    m.setRotationMatrixZ(30.0f);
    m.setTranslation({1, 2, 3});
    hkvMat4 inverse = m;
    ASSERT_TRUE(inverse.invert());
    ExpectNear(inverse.multiply(m).transformPosition({4, 5, 6}), {4, 5, 6});

    hkvMat4 mirror;
    // A fresh matrix is the identity, so the determinant becomes -1 * 1 * 1 = -1.
    mirror(0, 0) = -1.0f;
    EXPECT_LT(mirror.getDeterminant3x3(), 0.0f);
    hkvMat4 singular;
    singular.setZero();
    EXPECT_FALSE(singular.invert());
}

}  // namespace
