/*
 * Builds closed outlines from a road's cached edge curves. Edges sorts the copies by type,
 * AppendEdgeWithCorners joins an edge with the corner arcs at its ends into vertex and bulge
 * lists, and Outline strings two such edges into a ring, the second one reversed. The entry
 * functions differ in the edge pairs they choose, in whether the ring may pass through the road's
 * end points, and in whether the results go into the database.
 */
#include "streetnet/entities/RoadOutlines.h"

#include <map>

#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "streetnet/entities/Zph_Road.h"

namespace {

// The road's cached edges and corner arcs by edge type (copies owned here).
class Edges {
public:
    explicit Edges(const Zph_Road* pRoad)
    {
        AcDbVoidPtrArray all;
        pRoad->GetAllBxCurve(all);
        for (int i = 0; i < all.length(); ++i) {
            AcDbEntity* pEnt = static_cast<AcDbEntity*>(all[i]);
            int type = 0;
            AcDbPolyline* pPline = AcDbPolyline::cast(pEnt);
            // The first polyline of each wanted type is kept; a duplicate, an untagged or an
            // unwanted curve is deleted at once, as the array holds only bare pointers.
            if (pPline && GetBxType(pPline, type) && kWanted(type) && m_byType.count(type) == 0)
                m_byType[type] = pPline;
            else
                delete pEnt;
        }
    }
    ~Edges()
    {
        for (auto& entry : m_byType) delete entry.second;
    }
    Edges(const Edges&) = delete;
    Edges& operator=(const Edges&) = delete;
    const AcDbPolyline* get(int type) const
    {
        auto it = m_byType.find(type);
        return it == m_byType.end() ? nullptr : it->second;
    }

private:
    static bool kWanted(int type)
    {
        // Each base type t comes with its corner arcs 11·t and 11·t + 1, so 3 brings 33 and 34. A
        // type missing here is never found by get.
        for (int t : {2, 22, 23, 3, 33, 34, 5, 55, 56, 6, 66, 67})
            if (t == type) return true;
        return false;
    }
    std::map<int, AcDbPolyline*> m_byType;
};

struct EndPoints {
    AcGePoint3d start, end;
    bool startCorner = false, endCorner = false;  // the end is a corner node: the outline runs through it
};

EndPoints ReadEnds(const Zph_Road* pRoad)
{
    EndPoints e;
    pRoad->getStartPoint(e.start);
    pRoad->getEndPoint(e.end);
    AcDbObjectId sl, sr, el, er;
    pRoad->startLtId(sl);
    pRoad->startRtId(sr);
    pRoad->endLtId(el);
    pRoad->endRtId(er);
    // Equal ids on both sides, two null ones included, mean no corner.
    e.startCorner = sl != sr;
    e.endCorner = el != er;
    return e;
}

// An outline from edge F (types f, f·11, f·11+1) and edge G, closed by its first point, into the polyline
// (a new one when the pointer is null).
void Outline(const Edges& edges, int f, int g, const EndPoints* centre, int arcMid, AcDbPolyline*& pPline)
{
    AcGePoint3dArray outline, work;
    AcGeDoubleArray outBulges, workBulges;
    AppendEdgeWithCorners(edges.get(f), edges.get(f * 11), edges.get(f * 11 + 1), work, workBulges, arcMid);
    // A bulge belongs to the segment leaving its vertex, and the one leaving this edge is the
    // straight link to the next part of the ring.
    if (!workBulges.isEmpty()) workBulges.last() = 0.0;
    if (centre && centre->startCorner) {
        outline.append(centre->start);
        outBulges.append(0.0);
    }
    outline.append(work);
    outBulges.append(workBulges);
    work.removeAll();
    workBulges.removeAll();
    AppendEdgeWithCorners(edges.get(g), edges.get(g * 11), edges.get(g * 11 + 1), work, workBulges, arcMid);
    if (work.length() > 0) {
        // The second edge is walked backwards, so the ring returns towards its start instead of
        // crossing over.
        ReVerse(work, workBulges);
        workBulges.last() = 0.0;
    }
    if (centre && centre->endCorner) {
        outline.append(centre->end);
        outBulges.append(0.0);
    }
    outline.append(work);
    outBulges.append(workBulges);
    if (!outline.isEmpty()) {
        outBulges.last() = 0.0;
        // Two edges of two vertices each, without corner arcs but with both end points, give 1 + 2
        // + 1 + 2 + 1 = 7 vertices.
        outline.append(outline.first());
        outBulges.append(0.0);
    }
    DrawPolyline(outline, outBulges, pPline);
}

// A two-vertex corner arc from a to b with its bulge, its mid point and the bulge of each half, turned
// round (ends swapped, bulges negated) unless it ends (endsThere) or starts at the joint.
struct CornerArc {
    AcGePoint3d a, b, mid;
    double bulge = 0.0, half = 0.0;
};

CornerArc ReadCornerArc(const AcDbPolyline* pArc, const AcGePoint3d& joint, bool endsThere)
{
    CornerArc arc;
    pArc->getPointAt(0, arc.a);
    pArc->getPointAt(1, arc.b);
    pArc->getBulgeAt(0, arc.bulge);
    GetArcMidAndHalfBulge(pArc, arc.mid, arc.half);
    // An arc whose expected end is more than 1e-4 from the joint is taken to run the other way.
    // With the joint at (0,0), endsThere set and an arc from (0,0) to (5,5), that end is 7.07
    // away, so the ends are swapped and a bulge of 0.4 becomes -0.4; the mid point stays.
    if ((endsThere ? arc.b : arc.a).distanceTo(joint) > 1e-4) {
        std::swap(arc.a, arc.b);
        arc.bulge = -arc.bulge;
        arc.half = -arc.half;
    }
    return arc;
}

}  // namespace

void AppendEdgeWithCorners(const AcDbPolyline* pEdge, const AcDbPolyline* pBefore, const AcDbPolyline* pAfter,
                           AcGePoint3dArray& points, AcGeDoubleArray& bulges, int arcMid)
{
    if (pEdge == nullptr) return;
    AcGePoint3dArray verts;
    AcGeDoubleArray vertBulges;
    GetEntVertPntsAndBlgs(const_cast<AcDbPolyline*>(pEdge), verts, vertBulges);
    if (verts.length() < 2) return;
    if (pBefore) {
        if (pBefore->numVerts() != 2) return;
        const CornerArc arc = ReadCornerArc(pBefore, verts.first(), true);  // it ends at the edge's first vertex
        // Only the arc's outer point is added, since its other end is the edge's first vertex.
        // With arcMid the mid point and half bulge stand in: a quarter circle has a bulge of 0.414
        // whole and about 0.199 for each half.
        points.append(arcMid ? arc.mid : arc.a);
        bulges.append(arcMid ? arc.half : arc.bulge);
    }
    points.append(verts);
    bulges.append(vertBulges);
    if (pAfter && pAfter->numVerts() == 2) {
        const CornerArc arc = ReadCornerArc(pAfter, verts.last(), false);  // it starts at the edge's last vertex
        // The edge's last vertex now starts the arc, so its bulge is replaced and the vertex is
        // not repeated.
        bulges.last() = arcMid ? arc.half : arc.bulge;
        points.append(arcMid ? arc.mid : arc.b);
        bulges.append(0.0);
    }
}

int dist_road_getfence(Zph_Road* pRoad, AcDbPolyline*& pCarriageway, AcDbPolyline*& pRoadArea, int arcMid)
{
    AcDbPolyline path;
    pRoad->getPathLine(path);
    const Edges edges(pRoad);
    if (path.numVerts() < 2 || edges.get(3) == nullptr || edges.get(5) == nullptr) return 0;
    const EndPoints ends = ReadEnds(pRoad);
    Outline(edges, 3, 5, &ends, arcMid, pCarriageway);
    Outline(edges, 2, 6, &ends, arcMid, pRoadArea);
    return 1;
}

int BuildRoadOutline(Zph_Road* pRoad, AcDbPolyline*& pCarriageway, AcDbPolyline*& pLeftBand, AcDbPolyline*& pRightBand,
                     int arcMid)
{
    const Edges edges(pRoad);
    if (edges.get(3) == nullptr) return 0;
    const EndPoints ends = ReadEnds(pRoad);
    Outline(edges, 3, 5, &ends, arcMid, pCarriageway);
    // The bands pass no end points: each lies between a sidewalk edge and a kerb line, to one side
    // of the centre path.
    Outline(edges, 2, 3, nullptr, arcMid, pLeftBand);
    Outline(edges, 5, 6, nullptr, arcMid, pRightBand);
    return 1;
}

int BuildRoadAreaOutline(AcDbObjectId roadId, AcDbObjectId& carriagewayId, AcDbObjectId& roadAreaId, int arcMid)
{
    AcDbPolyline *pCarriageway = nullptr, *pRoadArea = nullptr;
    {
        AcDbObjectPointer<Zph_Road> road(roadId, AcDb::kForRead);
        if (road.openStatus() != Acad::eOk || !dist_road_getfence(road.object(), pCarriageway, pRoadArea, arcMid))
            return 0;
    }
    // Once appended, the polyline belongs to the database; after a failure it is still ours to
    // delete.
    if (!AddEntToDb(pCarriageway, carriagewayId)) delete pCarriageway;
    if (!AddEntToDb(pRoadArea, roadAreaId)) delete pRoadArea;
    return 1;
}

void AppendCachedEdgeWithCorners(const Zph_Road* pRoad, int type, AcGePoint3dArray& points, AcGeDoubleArray& bulges,
                                 int arcMid)
{
    // Each call fetches the whole set of cached curves anew and frees it on return; the lists
    // receive points and bulges, not references to the curves.
    const Edges edges(pRoad);
    AppendEdgeWithCorners(edges.get(type), edges.get(type * 11), edges.get(type * 11 + 1), points, bulges, arcMid);
}
