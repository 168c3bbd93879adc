// The engine's 4x4 float matrix, column-major: column 0 is the X axis, 1 the
// Y axis, 2 the Z axis and 3 the translation. Points are column vectors, so
// a.multiply(b) applies b first, then a. Rotation angles are in degrees,
// counter-clockwise when looking down the axis towards the origin.
#pragma once

#include "engine/math/hkvVec3.h"
#include "engine/math/hkvVec4.h"

struct hkvMat4
{
    float m_Column[4][4];  // [column][row]

    // The identity.
    constexpr hkvMat4() : m_Column{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}

    void setIdentity() { *this = hkvMat4(); }
    void setZero();

    // Column-major element access, row first as in mathematical notation.
    float& operator()(int row, int column) { return m_Column[column][row]; }
    float operator()(int row, int column) const { return m_Column[column][row]; }

    hkvVec3 getAxis(int column) const { return {m_Column[column][0], m_Column[column][1], m_Column[column][2]}; }
    void setAxis(int column, const hkvVec3& v);
    hkvVec3 getTranslation() const { return getAxis(3); }
    void setTranslation(const hkvVec3& v) { setAxis(3, v); }

    // Replaces the whole matrix with a rotation about one axis.
    void setRotationMatrixX(float degrees);
    void setRotationMatrixY(float degrees);
    void setRotationMatrixZ(float degrees);

    // this x other: the result applies other first, then this.
    hkvMat4 multiply(const hkvMat4& other) const;
    hkvMat4 operator*(const hkvMat4& other) const { return multiply(other); }

    hkvVec3 transformPosition(const hkvVec3& p) const;   // rotation, scale and translation
    hkvVec3 transformDirection(const hkvVec3& d) const;  // rotation and scale only
    hkvVec4 transform(const hkvVec4& v) const;

    // Determinant of the upper 3x3 part: negative for a mirroring transform.
    float getDeterminant3x3() const;
    // General inverse; false (and the matrix unchanged) when it is singular.
    bool invert();
    void transpose();

    bool operator==(const hkvMat4& o) const;
};
