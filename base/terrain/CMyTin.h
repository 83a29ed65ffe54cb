#pragma once
// The terrain model: spot heights in, a triangulated network (a plain list of triangles) out, and
// the height of any plan point on it. A CMyTin belongs to the command that creates it.
#include <memory>

#include "ge/AcGe.h"
#include "base/terrain/DTMTriangle.h"
#include "base/terrain/DtmExport.h"

namespace dtm {
class TriangleGrid;
}

class DTM_EXPORT CMyTin {
public:
    explicit CMyTin(const AcGePoint3dArray& points);
    CMyTin(const CMyTin& other);
    CMyTin& operator=(const CMyTin& other);
    ~CMyTin();

    // Does nothing: the spot heights stay as constructed.
    void SetPoints(const AcGePoint3dArray& points);
    // Triangulates the spot heights without break lines into the triangle list.
    void Create();
    int GetSize() const;
    // For 0 <= index < GetSize(): the array becomes the triangle's three vertices and the result
    // is 1; otherwise 0 with the array unchanged.
    int GetTriangle(int index, AcGePoint3dArray& vertices) const;
    // 1 with the point's z set on the first triangle that holds it; -1 when none holds it or that
    // triangle's plane is vertical (the point is then unchanged).
    int Interpolate(AcGePoint3d& point) const;

private:
    AcArray<DTMTriangle> m_triangles;
    AcGePoint3dArray m_points;
    // The spatial index over m_triangles, made by the first query and shared by copies.
    mutable std::shared_ptr<const dtm::TriangleGrid> m_grid;
};

// Builds the constrained triangulation of the spot heights with the break lines and appends its
// triangles to the list. False after an error was reported; the break lines given stay unchanged.
DTM_EXPORT bool Init(const AcGePoint3dArray& points, const AcArray<DTMSegment>& breakLines,
                     AcArray<DTMTriangle>& triangles);
