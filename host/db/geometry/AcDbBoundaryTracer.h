#pragma once
// Boundary detection behind "-boundary", "-bhatch", "_hatch" and BOUNDARY: the smallest closed area
// around a picked point formed by a set of entities (every curve of model space, or the given ones;
// custom entities through what they draw), with the islands inside it.
//
//   AcDbBoundaryTracer tracer(db, ids);       // ids empty: everything in model space
//   AcDbTracedBoundary b;
//   if (tracer.trace(pick, true, b) == Acad::eOk) ...
//
// The entities are read once, when the tracer is made, so many picks over one drawing cost one
// build; make a new tracer after the drawing changed. The outer loop runs counter-clockwise, islands
// clockwise (outermost islands only); each loop is closed, keeps arcs as bulges and names the
// entities it runs along (hatch loops keep them as their associated objects).
#include "db/AcDbObjectId.h"
#include "db/AcadErrorStatus.h"
#include "ge/AcGePoint.h"

#include <memory>
#include <vector>

class AcDbDatabase;
class AcDbHatch;
class AcDbPolyline;
class AcGeBoundaryFinder;

struct AcDbTracedLoop {
    AcGePoint2dArray vertices;
    AcGeDoubleArray bulges;
    AcDbObjectIdArray sourceIds;
};

struct AcDbTracedBoundary {
    AcDbTracedLoop outer;
    std::vector<AcDbTracedLoop> islands;
    double elevation = 0.0;  // height of the entities (the first one read)
};

class AcDbBoundaryTracer {
public:
    AcDbBoundaryTracer(AcDbDatabase* db, const AcDbObjectIdArray& ids);
    ~AcDbBoundaryTracer();
    AcDbBoundaryTracer(const AcDbBoundaryTracer&) = delete;
    AcDbBoundaryTracer& operator=(const AcDbBoundaryTracer&) = delete;

    // eOk with the boundary; eInvalidInput when the point lies in no closed area (or on a curve).
    Acad::ErrorStatus trace(const AcGePoint3d& pick, bool withIslands, AcDbTracedBoundary& boundary) const;

private:
    AcDbObjectIdArray m_ids;
    double m_elevation = 0.0;
    std::unique_ptr<AcGeBoundaryFinder> m_finder;
};

// The loop as a new closed lightweight polyline at the boundary's elevation (what "-boundary" adds).
AcDbPolyline* acdbTracedLoopPolyline(const AcDbTracedLoop& loop, double elevation);

// The boundary as hatch loops: the outer one external, the islands after it, all polyline loops; an
// associative hatch keeps each loop's source ids (what "-bhatch" makes). The hatch must be open for
// write; it is given the boundary's elevation.
Acad::ErrorStatus acdbAppendTracedLoops(AcDbHatch* hatch, const AcDbTracedBoundary& boundary);
