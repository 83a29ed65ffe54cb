#pragma once
// An infinite line in the plane, through two points or through a point in a
// direction.
#include "ge/AcGePoint.h"
#include "ge/AcGeTol.h"

class AcGeLine2d {
public:
    AcGeLine2d() = default;
    AcGeLine2d(const AcGePoint2d& point1, const AcGePoint2d& point2) : m_point(point1), m_direction(point2 - point1) {}
    AcGeLine2d(const AcGePoint2d& point, const AcGeVector2d& direction) : m_point(point), m_direction(direction) {}

    AcGePoint2d pointOnLine() const { return m_point; }
    AcGeVector2d direction() const { return m_direction; }

    // The one meeting point; false for parallel (or coincident) lines and for a
    // line without direction.
    bool intersectWith(const AcGeLine2d& other, AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const;

private:
    AcGePoint2d m_point;
    AcGeVector2d m_direction{1, 0};
};
