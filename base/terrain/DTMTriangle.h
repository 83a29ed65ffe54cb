#pragma once
// The plain value classes of the terrain model: a break-line segment, a network triangle and a
// triangle that knows its neighbours. Copied member by member; no virtual functions.
#include "ge/AcGe.h"
#include "base/terrain/DtmExport.h"

class DTM_EXPORT DTMSegment {
public:
    DTMSegment();
    DTMSegment(const AcGePoint3d& start, const AcGePoint3d& end);
    DTMSegment(const DTMSegment& other);
    DTMSegment& operator=(const DTMSegment& other);
    ~DTMSegment();

    // By the corners of the plan bounding boxes (smaller x, smaller y, larger x, larger y), with
    // values within 1e-10 taken as equal.
    bool operator<(const DTMSegment& other) const;
    // The same two ends in either direction, at the global point tolerance.
    bool operator==(const DTMSegment& other) const;

    AcGePoint3d m_ptStart;
    AcGePoint3d m_ptEnd;
};

class DTM_EXPORT DTMTriangle {
public:
    DTMTriangle();
    DTMTriangle(const AcGePoint3d& vertex0, const AcGePoint3d& vertex1, const AcGePoint3d& vertex2);
    DTMTriangle(const DTMTriangle& other);
    DTMTriangle& operator=(const DTMTriangle& other);
    ~DTMTriangle();

    // Vertex 0, 1 or 2; a negative index gives vertex 2 and an index of 3 or more vertex 0.
    AcGePoint3d operator[](int index) const;

    AcGePoint3d m_vertex0;
    AcGePoint3d m_vertex1;
    AcGePoint3d m_vertex2;
};

class DTM_EXPORT TopoDTMTriangle : public DTMTriangle {
public:
    TopoDTMTriangle();
    TopoDTMTriangle(const AcGePoint3d& vertex0, const AcGePoint3d& vertex1, const AcGePoint3d& vertex2);
    TopoDTMTriangle(const TopoDTMTriangle& other);
    TopoDTMTriangle& operator=(const TopoDTMTriangle& other);
    ~TopoDTMTriangle();

    // Records the neighbour across the edge p-q: at the first vertex that is neither p nor q.
    void setTopo(const AcGePoint3d& p, const AcGePoint3d& q, int neighbour);
    // 1 when the point lies inside or on the boundary in plan (its z is then set); -1 otherwise,
    // with the neighbour index across the edge it lies beyond.
    int isInTriangle(AcGePoint3d& point, long& neighbour) const;

    // Position in the caller's triangle list of the triangle across the edge opposite vertex k;
    // -1 for none.
    int m_topo[3];
};
