#pragma once
// An axis-aligned box in world coordinates; a new box is empty (min above max) until a point is added.
#include "db/AcadErrorStatus.h"
#include "ge/AcGePoint.h"

class AcGeMatrix3d;

class AcDbExtents {
public:
    AcDbExtents();
    AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max);

    const AcGePoint3d& minPoint() const { return m_min; }
    const AcGePoint3d& maxPoint() const { return m_max; }
    Acad::ErrorStatus set(const AcGePoint3d& min, const AcGePoint3d& max);
    bool isValid() const { return m_min.x <= m_max.x && m_min.y <= m_max.y && m_min.z <= m_max.z; }
    void addPoint(const AcGePoint3d& pt);
    void addExt(const AcDbExtents& other);
    // The box of the eight transformed corners.
    void transformBy(const AcGeMatrix3d& mat);

private:
    AcGePoint3d m_min;
    AcGePoint3d m_max;
};
