// An axis-aligned box in metres. A fresh box is "inverted" (minima above
// maxima) so that the first point expanded into it becomes the whole box.
#pragma once

#include "engine/math/hkvMat4.h"

#include <algorithm>

struct hkvAlignedBBox
{
    hkvVec3 m_vMin{3.3e33f, 3.3e33f, 3.3e33f};     // lower corner, m
    hkvVec3 m_vMax{-3.3e33f, -3.3e33f, -3.3e33f};  // upper corner, m

    constexpr hkvAlignedBBox() = default;
    constexpr hkvAlignedBBox(const hkvVec3& mn, const hkvVec3& mx) : m_vMin(mn), m_vMax(mx) {}

    // False for a box that never received a point.
    bool isValid() const { return m_vMin.x <= m_vMax.x && m_vMin.y <= m_vMax.y && m_vMin.z <= m_vMax.z; }
    void expandToInclude(const hkvVec3& p)
    {
        m_vMin = {std::min(m_vMin.x, p.x), std::min(m_vMin.y, p.y), std::min(m_vMin.z, p.z)};
        m_vMax = {std::max(m_vMax.x, p.x), std::max(m_vMax.y, p.y), std::max(m_vMax.z, p.z)};
    }
    hkvVec3 getCenter() const { return (m_vMin + m_vMax) * 0.5f; }
    hkvVec3 getSize() const { return m_vMax - m_vMin; }
    // The box around the eight transformed corners; an invalid box stays invalid.
    hkvAlignedBBox getTransformed(const hkvMat4& m) const
    {
        if (!isValid())
            return *this;
        hkvAlignedBBox out;
        for (int i = 0; i < 8; ++i)
            out.expandToInclude(m.transformPosition({(i & 1) ? m_vMax.x : m_vMin.x, (i & 2) ? m_vMax.y : m_vMin.y,
                                                     (i & 4) ? m_vMax.z : m_vMin.z}));
        return out;
    }
    bool operator==(const hkvAlignedBBox& o) const { return m_vMin == o.m_vMin && m_vMax == o.m_vMax; }
};
