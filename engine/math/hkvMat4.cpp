/*
 * Builds rotations and multiplies, applies and inverts matrices. The vector transforms differ in
 * what they use: transformDirection sums the three axis columns, transformPosition adds column 3
 * to that and ignores the bottom row, and transform uses all four rows and the given w.
 */
#include "engine/math/hkvMat4.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

// One rotation in the plane of the axes a and b (the other two stay put).
hkvMat4 PlaneRotation(int a, int b, float degrees)
{
    const float radians = degrees * (std::numbers::pi_v<float> / 180.0f);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    hkvMat4 m;
    m(a, a) = c;
    // With the minus here, a positive angle turns axis a towards axis b: at 90 degrees c is about
    // 0 and s is 1, so column a becomes axis b.
    m(a, b) = -s;
    m(b, a) = s;
    m(b, b) = c;
    return m;
}

}  // namespace

void hkvMat4::setZero()
{
    for (auto& column : m_Column)
        for (float& v : column)
            v = 0.0f;
}

void hkvMat4::setAxis(int column, const hkvVec3& v)
{
    m_Column[column][0] = v.x;
    m_Column[column][1] = v.y;
    m_Column[column][2] = v.z;
}

void hkvMat4::setRotationMatrixX(float degrees) { *this = PlaneRotation(1, 2, degrees); }
// The axes go in as (2, 0), not (0, 2), to keep the cyclic order x, y, z, x; swapped, the angle
// would turn the other way.
void hkvMat4::setRotationMatrixY(float degrees) { *this = PlaneRotation(2, 0, degrees); }
void hkvMat4::setRotationMatrixZ(float degrees) { *this = PlaneRotation(0, 1, degrees); }

hkvMat4 hkvMat4::multiply(const hkvMat4& other) const
{
    hkvMat4 r;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += (*this)(row, k) * other(k, column);
            r(row, column) = sum;
        }
    return r;
}

hkvVec3 hkvMat4::transformPosition(const hkvVec3& p) const
{
    return transformDirection(p) + getTranslation();
}

hkvVec3 hkvMat4::transformDirection(const hkvVec3& d) const
{
    return getAxis(0) * d.x + getAxis(1) * d.y + getAxis(2) * d.z;
}

hkvVec4 hkvMat4::transform(const hkvVec4& v) const
{
    hkvVec4 r;
    float* out[4] = {&r.x, &r.y, &r.z, &r.w};
    const float in[4] = {v.x, v.y, v.z, v.w};
    for (int row = 0; row < 4; ++row)
    {
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k)
            sum += (*this)(row, k) * in[k];
        *out[row] = sum;
    }
    return r;
}

float hkvMat4::getDeterminant3x3() const
{
    // The triple product gives the signed volume spanned by the axes: scales of 2, 3 and 4 give
    // 24, and -24 with one axis flipped.
    return getAxis(0).dot(getAxis(1).cross(getAxis(2)));
}

bool hkvMat4::invert()
{
    // Gauss-Jordan elimination with partial pivoting on [this | identity].
    float a[4][8];
    // All work happens on this copy, which is written back only at the end, so a failed inversion
    // leaves the matrix as it was.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
        {
            a[row][col] = (*this)(row, col);
            a[row][col + 4] = row == col ? 1.0f : 0.0f;
        }
    for (int col = 0; col < 4; ++col)
    {
        // Taking the largest remaining entry avoids dividing by zero when the diagonal holds one,
        // and keeps rounding errors small.
        int pivot = col;
        for (int row = col + 1; row < 4; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col]))
                pivot = row;
        // Zero means no row is left that could supply this column; an infinite or NaN pivot fails
        // as well.
        if (a[pivot][col] == 0.0f || !std::isfinite(a[pivot][col]))
            return false;
        if (pivot != col)
            for (int k = 0; k < 8; ++k)
                std::swap(a[pivot][k], a[col][k]);
        const float scale = 1.0f / a[col][col];
        for (int k = 0; k < 8; ++k)
            a[col][k] *= scale;
        // Clears the column above and below the pivot, so that the left half ends as the identity
        // and the right half as the inverse.
        for (int row = 0; row < 4; ++row)
        {
            if (row == col)
                continue;
            const float f = a[row][col];
            for (int k = 0; k < 8; ++k)
                a[row][k] -= f * a[col][k];
        }
    }
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            (*this)(row, col) = a[row][col + 4];
    return true;
}

void hkvMat4::transpose()
{
    // Starting right of the diagonal swaps each pair once; a full loop would swap it back.
    for (int row = 0; row < 4; ++row)
        for (int col = row + 1; col < 4; ++col)
            std::swap(m_Column[col][row], m_Column[row][col]);
}

bool hkvMat4::operator==(const hkvMat4& o) const
{
    // Exact comparison without tolerance: matrices that differ only by rounding are unequal, and
    // one holding NaN does not even equal itself.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (m_Column[c][r] != o.m_Column[c][r])
                return false;
    return true;
}
