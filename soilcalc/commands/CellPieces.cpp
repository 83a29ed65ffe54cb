// Cells cut along scarp and step boundaries: the elevations of the new vertices come from the boundary's
// height list of the piece's side or from inside the cell.
#include <algorithm>
#include <cwchar>

#include "base/curve/PtInRegion.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/record/XDictRecords.h"
#include "base/terrain/CMyTin.h"
#include "base/terrain/SpotHeights.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "soilcalc/core/RingSplit.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/CellEarthwork.h"

namespace {

// Flattens to Z 0 so that later distances are measured in plan; bulges are read but dropped, so
// arcs count as their chords.
void Vertices(AcDbObjectId curve, AcGePoint3dArray& points)
{
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(curve, points, bulges);
    for (int i = 0; i < points.length(); ++i) points[i].z = 0;
}

// Items match boundary vertices by position. "12.5, 13.0," gives 12.5 and 13.0: the blank after
// the last comma adds nothing.
void Heights(const CString& list, AcGeDoubleArray& heights)
{
    int start = 0;
    while (start <= list.GetLength()) {
        int comma = list.Find(_T(','), start);
        if (comma < 0) comma = list.GetLength();
        CString item = list.Mid(start, comma - start);
        item.Trim();
        if (!item.IsEmpty()) heights.append(std::wcstod(item.GetString(), nullptr));
        start = comma + 1;
    }
}

// The first boundary whose chain crosses the cell ring twice through its inside.
int CrossingBoundary(const AcGePoint3dArray& ring, const BoundarySet& boundaries, AcGePoint3dArray& a,
                     AcGePoint3dArray& b)
{
    // The cheap box test goes first and spares most splits. The first match in set order wins, and
    // a and b are meant for use just when the result is not -1.
    for (int i = 0; i < boundaries.Count(); ++i) {
        AcGePoint3d first, second;
        if (boundaries.Near(i, ring) && SplitRingByChain(ring, boundaries.Chain(i), a, b, first, second)) return i;
    }
    return -1;
}

void Box(const AcGePoint3dArray& points, AcGePoint3d& low, AcGePoint3d& high)
{
    // With no points the box stays inside out, so Near() can never match it.
    low = AcGePoint3d(1e300, 1e300, 0);
    high = AcGePoint3d(-1e300, -1e300, 0);
    for (int i = 0; i < points.length(); ++i) {
        low.x = std::min(low.x, points[i].x), low.y = std::min(low.y, points[i].y);
        high.x = std::max(high.x, points[i].x), high.y = std::max(high.y, points[i].y);
    }
}

}  // namespace

// Chains and boxes are read once and appended in step with m_ids, so one index serves all four
// arrays.
BoundarySet::BoundarySet(const AcDbObjectIdArray& ids) : m_ids(ids)
{
    for (int i = 0; i < ids.length(); ++i) {
        AcGePoint3dArray chain;
        Vertices(ids[i], chain);
        AcGePoint3d low, high;
        Box(chain, low, high);
        m_chains.append(chain);
        m_low.append(low);
        m_high.append(high);
    }
}

bool BoundarySet::Near(int i, const AcGePoint3dArray& ring) const
{
    AcGePoint3d low, high;
    Box(ring, low, high);
    // Lets touching boxes pass: a ring ending at x 10 is still near a boundary starting at
    // 10.0005. A match is a candidate, not yet a crossing.
    const double tol = 0.001;
    return low.x <= m_high[i].x + tol && high.x >= m_low[i].x - tol && low.y <= m_high[i].y + tol &&
           high.y >= m_low[i].y - tol;
}

void InterpolateInCell(const TFWG& cell, bool natural, AcGePoint3d& point)
{
    AcGePoint3dArray spots;
    for (int i = 0; i < cell.vertices.length(); ++i)
        spots.append(AcGePoint3d(cell.vertices[i].x, cell.vertices[i].y, natural ? cell.natural[i] : cell.design[i]));
    // Fewer than three corners span no surface; the point keeps its Z.
    if (spots.length() < 3) return;
    CMyTin tin(spots);
    tin.Create();
    // Where the triangulation gives no height, the corner points themselves supply one.
    if (tin.Interpolate(point) != 1) GetPtHeightByArr(spots, point);
}

// With kind 1 the boundary's heights become natural elevations and the design ones are
// interpolated in the cell; with kind 0 it is the other way round. The piece is appended once
// every vertex has both.
void BuildCellPiece(const TFWG& cell, const AcGePoint3dArray& ring, AcDbObjectId boundary, int kind,
                    AcArray<TFWG>& pieces)
{
    const double area = RingArea(ring);
    // Slivers left by a cut yield no piece.
    if (area < 0.0001) return;
    AcGePoint3dArray chain;
    Vertices(boundary, chain);
    CDouKanDict record;
    record.GetFrom(boundary);
    AcGeDoubleArray heights;
    // The two lists hold the heights on either side of the boundary, so both pieces of one cut can
    // differ along the same line.
    Heights(SideOfChain(ring, chain) == 1 ? record.heightsA : record.heightsB, heights);

    TFWG piece;
    piece.regionNumber = cell.regionNumber;
    piece.area = area;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int v = 0; v < ring.length(); ++v) {
        const AcGePoint3d p = ring[v];
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        AcGePoint3d inside = p;
        InterpolateInCell(cell, kind == 0, inside);
        double n = kind == 0 ? inside.z : 0, d = kind == 1 ? inside.z : 0;
        // A reference, so the branches below write the boundary's height into whichever of n and d
        // was not interpolated.
        double& fromBoundary = kind == 1 ? n : d;
        int k = 0;
        bool found = true;
        // The boundary is tried before the cell's corners: a corner lying on it takes the
        // boundary's height, not the cell's.
        if (FindPointIndex(chain, p, 0.001, k)) {
            found = k < heights.length();
            if (found) fromBoundary = heights[k];
        } else if (FindSegmentOfPoint(chain, p, k)) {
            found = k + 1 < heights.length();
            // Linear along the segment: heights 10 and 14 over a length of 8, at 2 from the start,
            // give 10 + 4 * 2 / 8 = 11.
            if (found)
                fromBoundary = heights[k] + (heights[k + 1] - heights[k]) * p.distanceTo(chain[k]) /
                                                chain[k + 1].distanceTo(chain[k]);
        } else if (FindPointIndex(cell.vertices, p, 0.001, k)) {
            // A corner of the cell away from the boundary keeps both known elevations, replacing
            // the interpolated one.
            n = cell.natural[k];
            d = cell.design[k];
        } else {
            acutPrintf(_T("\n点不在陡坎和边界上"));
            return;
        }
        if (!found) {
            // A height list shorter than the boundary's vertices cannot give this vertex its elevation.
            acutPrintf(_T("\n边界的高程数目少于其顶点数,该网格块未计算"));
            return;
        }
        piece.vertices.append(p);
        piece.natural.append(n);
        piece.design.append(d);
    }
    // Centre of the bounding box, not the centroid: the triangle (0,0), (10,0), (0,4) gives (5,2).
    piece.position = AcGePoint3d((x0 + x1) / 2, (y0 + y1) / 2, 0);
    pieces.append(piece);
}

// At most one scarp and one step cut a cell, so up to four pieces result; an uncrossed cell passes
// through unchanged.
void SplitAlongBoundaries(const TFWG& cell, const BoundarySet& scarps, const BoundarySet& steps, AcArray<TFWG>& pieces)
{
    AcArray<TFWG> current;
    AcGePoint3dArray a, b;
    // Scarps go first because the step pass interpolates natural elevations from the pieces made
    // here, which already carry the scarp's heights.
    const int scarp = CrossingBoundary(cell.vertices, scarps, a, b);
    if (scarp >= 0) {
        BuildCellPiece(cell, a, scarps.Id(scarp), 1, current);
        BuildCellPiece(cell, b, scarps.Id(scarp), 1, current);
    } else {
        current.append(cell);
    }
    const int step = CrossingBoundary(cell.vertices, steps, a, b);
    if (step < 0) {
        pieces.append(current);
        return;
    }
    const AcGePoint3dArray& chain = steps.Chain(step);
    for (int i = 0; i < current.length(); ++i) {
        AcGePoint3d first, second;
        // The step was found on the whole cell and may miss one of its pieces; that piece is kept
        // whole.
        if (!SplitRingByChain(current[i].vertices, chain, a, b, first, second)) {
            pieces.append(current[i]);
            continue;
        }
        BuildCellPiece(current[i], a, steps.Id(step), 0, pieces);
        BuildCellPiece(current[i], b, steps.Id(step), 0, pieces);
    }
}

namespace {

// Returns null if the outline could not be drawn or reopened, and then stores no association.
AcDbObjectId AddPieceOutline(const AcGePoint3dArray& ring, const CBjDict* association)
{
    AcGeDoubleArray bulges;
    bulges.setLogicalLength(ring.length());
    bulges.setAll(0);
    AcDbObjectId id;
    DrawPolyline(ring, bulges, id);
    AcDbPolyline* pPline = nullptr;
    if (id.isNull() || acdbOpenObject(pPline, id, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
    pPline->setClosed(Adesk::kTrue);
    pPline->close();
    if (association) {
        // The caller's association is const and serves both pieces, so each outline stores a copy.
        CBjDict copy = *association;
        copy.SetTo(id);
    }
    return id;
}

// A result of 1 means the ring was split; either outline id can still be null. With 0 both ids are
// left untouched.
int SplitRing(const AcGePoint3dArray& ring, AcDbObjectId curve, const CBjDict* association, AcDbObjectId& pieceA,
              AcDbObjectId& pieceB, AcGePoint3d& first, AcGePoint3d& second)
{
    AcGePoint3dArray chain, a, b;
    Vertices(curve, chain);
    if (!SplitRingByChain(ring, chain, a, b, first, second)) return 0;
    pieceA = AddPieceOutline(a, association);
    pieceB = AddPieceOutline(b, association);
    return 1;
}

}  // namespace

int SplitCellByCurveId(AcDbObjectId cell, AcDbObjectId curve, AcDbObjectId& pieceA, AcDbObjectId& pieceB,
                       AcGePoint3d& first, AcGePoint3d& second)
{
    AcGePoint3dArray ring;
    Vertices(cell, ring);
    // A polyline may repeat its first vertex at the end; the ring needs each corner once.
    if (ring.length() > 1 && ring.last().distanceTo(ring.first()) < 0.0001) ring.removeLast();
    CBjDict association;
    const bool associated = association.GetFrom(cell) != 0;
    // Both pieces inherit the cell's association if it has one. The cell itself stays in the
    // drawing.
    return SplitRing(ring, curve, associated ? &association : nullptr, pieceA, pieceB, first, second);
}

// The corners are used as given, with no closing point removed and no association to pass on.
int SplitPointsByCurve(const AcGePoint3dArray& corners, AcDbObjectId curve, AcDbObjectId& pieceA, AcDbObjectId& pieceB,
                       AcGePoint3d& first, AcGePoint3d& second)
{
    return SplitRing(corners, curve, nullptr, pieceA, pieceB, first, second);
}

int SideOfBoundary(AcDbObjectId piece, AcDbObjectId boundary, int& side)
{
    AcGePoint3dArray ring, chain;
    Vertices(piece, ring);
    Vertices(boundary, chain);
    // One point has no side; side is then left unset.
    if (chain.length() < 2) return 0;
    side = SideOfChain(ring, chain);
    return 1;
}

// Tests the midpoints of edges p1-p2, p2-p3 and p3-p1, since a triangle's corners can all be cell
// vertices while an edge runs outside a concave cell. For (0,0), (10,0), (0,10) the points are
// (5,0), (5,5), (0,5).
void TestPointsInCell(const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges, const AcGePoint3d& p1,
                      const AcGePoint3d& p2, const AcGePoint3d& p3, int flags[3])
{
    const AcGePoint3d* corners[3] = {&p1, &p2, &p3};
    for (int k = 0; k < 3; ++k) {
        const AcGePoint3d& a = *corners[k];
        const AcGePoint3d& b = *corners[(k + 1) % 3];
        // Preset to -1 so that a class never filled in gives flag 0.
        int cls = -1;
        ptInArray(vertices, bulges, AcGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, 0), cls);
        flags[k] = cls == 0 ? 1 : 0;
    }
}
