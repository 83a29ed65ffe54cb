/*
 * Turns a closed boundary into a lawn: it offsets the boundary inwards ring by ring, scatters
 * point entities along every ring, erases the ring again and finally erases the points that fall
 * in holes. The rings exist in the drawing just long enough to be sampled and offset further; the
 * points stay, and their ids gather in one array passed down through the recursion. The other
 * routines prepare outlines: a selection by entity type, a check for closure that can swap a curve
 * for a lightweight polyline, and a sort with the largest area first.
 */
#include "green/plan/Lawns.h"

#include "base/curve/PtInRegion.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "green/plan/AreaPlanting.h"
#include "sys/Crt.h"

// Position 0 gives 1.5 and 0.2; from 1 on the spacing is 4.5 per position, so position 4 gives 18
// and 1.0, or 18000 and 1000 in millimetres.
void LawnDensity(int position, bool millimetres, double& d0, double& inc)
{
    d0 = position == 0 ? 1.5 : 4.5 * position;
    inc = 0.2 * (position + 1);
    if (!millimetres) return;
    d0 *= 1000.0;
    inc *= 1000.0;
}

// The shift is 0 to 4 fifths of a, drawn separately for x and y, so the points do not line up
// along the ring. With a = 1 a sample moves by 0, 0.2, 0.4, 0.6 or 0.8 on each axis.
void ScatterLawnPoints(AcDbObjectId ringId, double a, AcDbObjectIdArray& points)
{
    AcGePoint3dArray samples;
    SamplesAlongRing(ringId, a, 1.5 * a, samples);
    for (int i = 0; i < samples.length(); ++i) {
        const double dx = a * 0.2 * (hostsys::crtRand() % 5);
        const double dy = a * 0.2 * (hostsys::crtRand() % 5);
        AppendToDrawing(new AcDbPoint(samples[i] + AcGeVector3d(dx, dy, 0)), points);
    }
}

void FillLawnRings(AcDbObjectId boundaryId, double d, double inc, AcDbObjectIdArray& points)
{
    // The recursion ends when an offset yields no more rings, as the loop below then has nothing
    // to do; a distance of 0 or less makes no rings at all.
    if (d <= 0.0) return;
    int winding = 0;
    polyWindingNumber(boundaryId, winding);
    AcDbObjectIdArray rings;
    // The sign of an offset depends on the direction in which the boundary runs, so the winding
    // picks the sign that leads inwards.
    OffsetIntoRings(boundaryId, winding > 0 ? -d : d, rings);
    for (int i = 0; i < rings.length(); ++i) {
        // With d = 1.5 and inc = 0.2 this ring is sampled with a = 1.125, and the next ring lies
        // 1.7 further in. The ring is deleted after the recursive call because that call offsets
        // it.
        ScatterLawnPoints(rings[i], 0.75 * d, points);
        FillLawnRings(rings[i], d + inc, inc, points);
        DeleteEnt(rings[i]);
    }
}

void FillLawnRegion(AcDbObjectId boundaryId, const AcDbObjectIdArray& inner, double d, double inc,
                    AcDbObjectIdArray& points)
{
    // The list starts anew; ids the caller had in it are dropped, though their entities remain in
    // the drawing.
    points.setLogicalLength(0);
    FillLawnRings(boundaryId, d, inc, points);
    if (inner.isEmpty()) return;
    // The holes' extents pick the candidates before the exact test.
    struct Box {
        AcGePoint3d lo, hi;
    };
    CArray<Box, Box&> boxes;
    for (int k = 0; k < inner.length(); ++k) {
        Box b;
        // GetEntExt hands back the upper corner first, then the lower one.
        GetEntExt(inner[k], b.hi, b.lo);
        boxes.Add(b);
    }
    acedSetStatusBarProgressMeter(_T("..正在删除内部点"), 0, points.length());
    AcDbObjectIdArray kept;
    for (int i = 0; i < points.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        AcGePoint3d at;
        {
            AcDbObjectPointer<AcDbPoint> point(points[i], AcDb::kForRead);
            if (point.openStatus() != Acad::eOk) {
                // A point that cannot be opened has no known position, so it stays in the list
                // untested.
                kept.append(points[i]);
                continue;
            }
            at = point->position();
        }
        // One hole is enough to drop a point, so the search stops at the first hit. The cheap box
        // comparison comes first and spares the exact test for points far from a hole.
        bool inside = false;
        for (int k = 0; k < inner.length() && !inside; ++k)
            inside = at.x >= boxes[k].lo.x && at.x <= boxes[k].hi.x && at.y >= boxes[k].lo.y && at.y <= boxes[k].hi.y &&
                     PtInEntity(at, inner[k]) == 1;
        if (inside)
            DeleteEnt(points[i]);
        else
            kept.append(points[i]);
    }
    acedRestoreStatusBar();
    // The caller's list now names the surviving points, without the ids just erased.
    points = kept;
}

// A lightweight polyline is judged as it stands and keeps its id. For another curve type the new
// polyline is drawn first and the old curve deleted after that, so a failed replacement leaves
// both the curve and its id as they were.
int EnsureClosedPolyline(AcDbObjectId& curveId)
{
    AcGePoint3dArray vertices;
    AcGeDoubleArray bulges;
    {
        AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return 0;
        if (auto* polyline = AcDbPolyline::cast(curve.object())) {
            AcGePoint3d start, end;
            polyline->getStartPoint(start);
            polyline->getEndPoint(end);
            return polyline->isClosed() || start.distanceTo(end) <= 0.0001 ? 1 : 0;
        }
        GetEntVertPntsAndBlgs(curve.object(), vertices, bulges);
    }
    // The vertex list must repeat its start at the end, so two corners and the repeated start are
    // the least that passes.
    if (vertices.length() <= 2 || vertices.first().distanceTo(vertices.last()) > 0.0001) return 0;
    AcDbObjectId replacement;
    DrawPolyline(vertices, bulges, replacement);
    if (replacement.isNull()) return 0;
    DeleteEnt(curveId);
    curveId = replacement;
    return 1;
}

// Inserts each curve into two parallel lists, ids and areas, at the same index. Passing over areas
// that are equal keeps ties in input order: A = 5, B = 9, C = 5 becomes B, A, C.
void SortCurvesByArea(AcDbObjectIdArray& ids)
{
    AcDbObjectIdArray sorted;
    AcGeDoubleArray areas;
    for (int i = 0; i < ids.length(); ++i) {
        {
            // Opened just to test that it can be; the inner scope closes it again before
            // GetCurveArea is given the id.
            AcDbObjectPointer<AcDbCurve> curve(ids[i], AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk) continue;
        }
        double area = 0.0;
        GetCurveArea(ids[i], area);
        int at = 0;
        while (at < areas.length() && areas[at] >= area) ++at;
        sorted.insertAt(at, ids[i]);
        areas.insertAt(at, area);
    }
    ids = sorted;
}

// The filter looks at entity types, not at closure, so open polylines and splines can be among the
// ids. Ids are appended and the answer looks at the whole list, so it tells of this selection when
// the list comes in empty.
int SelectClosedCurves(AcDbObjectIdArray& ids)
{
    resbuf* filter = acutBuildList(RTDXF0, _T("LWPOLYLINE,CIRCLE,SPLINE,POLYLINE"), 0);
    ads_name ss;
    const int rc = acedSSGet(nullptr, nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return 0;
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    for (Adesk::Int32 i = 0; i < n; ++i) {
        ads_name e;
        AcDbObjectId id;
        if (acedSSName(ss, i, e) == RTNORM && acdbGetObjectId(id, e) == Acad::eOk) ids.append(id);
    }
    acedSSFree(ss);
    return ids.isEmpty() ? 0 : 1;
}
