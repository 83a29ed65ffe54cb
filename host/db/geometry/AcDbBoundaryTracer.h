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
// build; acdbBoundaryTracer keeps one per database and makes a new one only when the set or the plan
// geometry of one of its entities changed. The outer loop runs counter-clockwise, islands
// clockwise (outermost islands only); each loop is closed, keeps arcs as bulges and names the
// entities it runs along (hatch loops keep them as their associated objects).
#include "db/AcDbObjectId.h"
#include "db/AcadErrorStatus.h"
#include "db/geometry/AcDbCurveChains.h"
#include "ge/AcGePoint.h"

#include <cstdint>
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
    // Whether a tracer made now for the set would be this one: the same entities, each with the plan
    // geometry it had (an entity written since is read again), nothing shared (blocks, styles) changed.
    bool fits(AcDbDatabase* db, const AcDbObjectIdArray& ids) const;

private:
    struct Source {
        std::uint32_t writes = 0;
        bool read = false;  // opened (not erased, not open for write)
        std::vector<AcDbCurveChain> chains;
    };
    AcDbDatabase* m_db = nullptr;
    bool m_wholeSpace = false;
    std::uint64_t m_sharedWrites = 0;
    AcDbObjectIdArray m_ids;
    mutable std::vector<Source> m_sources;
    double m_elevation = 0.0;
    std::unique_ptr<AcGeBoundaryFinder> m_finder;
};

// The tracer for the set (empty: everything in model space) that the database keeps between picks: the
// last one while it fits, else a new one.
std::shared_ptr<const AcDbBoundaryTracer> acdbBoundaryTracer(AcDbDatabase* db, const AcDbObjectIdArray& ids);

// The boundary around the point formed by everything in model space, read only near the point: the entities
// whose plan box meets a window about the point, the window grown until the area found lies inside it (or
// holds the whole drawing). The same boundary as a tracer of the whole space finds, at the cost of what is
// near the pick rather than of the drawing.
Acad::ErrorStatus acdbTraceBoundaryNear(AcDbDatabase* db, const AcGePoint3d& pick, bool withIslands,
                                        AcDbTracedBoundary& boundary);

// The loop as a new closed lightweight polyline at the boundary's elevation (what "-boundary" adds).
AcDbPolyline* acdbTracedLoopPolyline(const AcDbTracedLoop& loop, double elevation);

// The boundary as hatch loops: the outer one external, the islands after it, all polyline loops; an
// associative hatch keeps each loop's source ids (what "-bhatch" makes). The hatch must be open for
// write; it is given the boundary's elevation.
Acad::ErrorStatus acdbAppendTracedLoops(AcDbHatch* hatch, const AcDbTracedBoundary& boundary);
