/*
 * Grows an axis-aligned box point by point; merging and transforming feed corners back through
 * addPoint, and an empty box adds nothing.
 */
#include "db/AcDbExtents.h"

#include "ge/AcGeMatrix3d.h"

#include <algorithm>

// Inverted limits let the first point added set both corners.
AcDbExtents::AcDbExtents() : m_min(1e20, 1e20, 1e20), m_max(-1e20, -1e20, -1e20) {}
AcDbExtents::AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max) : m_min(min), m_max(max) {}

Acad::ErrorStatus AcDbExtents::set(const AcGePoint3d& min, const AcGePoint3d& max)
{
    if (min.x > max.x || min.y > max.y || min.z > max.z) return Acad::eInvalidExtents;
    m_min = min;
    m_max = max;
    return Acad::eOk;
}

void AcDbExtents::addPoint(const AcGePoint3d& pt)
{
    m_min.set(std::min(m_min.x, pt.x), std::min(m_min.y, pt.y), std::min(m_min.z, pt.z));
    m_max.set(std::max(m_max.x, pt.x), std::max(m_max.y, pt.y), std::max(m_max.z, pt.z));
}

void AcDbExtents::addExt(const AcDbExtents& other)
{
    if (!other.isValid()) return;
    addPoint(other.m_min);
    addPoint(other.m_max);
}

void AcDbExtents::transformBy(const AcGeMatrix3d& mat)
{
    if (!isValid()) return;
    // Copied because the reset below overwrites the corners the loop reads.
    const AcGePoint3d lo = m_min, hi = m_max;
    *this = AcDbExtents();
    for (int i = 0; i < 8; ++i) {
        // Bits of i pick the high x, y and z: 5 gives (hi.x, lo.y, hi.z).
        AcGePoint3d corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        addPoint(mat * corner);
    }
}
