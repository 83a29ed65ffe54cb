/*
 * Decides whether points and outlines lie inside an outline by counting how often a ray from the
 * point crosses it: an odd count means inside. PtInEntity opens the entity and leaves the test to
 * PtInEntityTest; GetInsidePt and IsSubApart call PtInEntity for their candidate points. Crossings
 * filters the raw intersections for the entity tests, while ptInArray builds a temporary polyline
 * from its lists and needs no entity in a drawing.
 */
#include "base/curve/PtInRegion.h"

#include <cmath>

#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGeConstants.h"
#include "ge/AcGePlane.h"

namespace {

// Distance in plan from q to the ray (or whole line) from base in direction dir.
double PlanDistance(const AcGePoint3d& q, const AcGePoint3d& base, double dx, double dy, bool wholeLine)
{
    // The direction need not have unit length, but it must not be zero.
    double len = std::hypot(dx, dy);
    double ux = dx / len, uy = dy / len;
    double wx = q.x - base.x, wy = q.y - base.y;
    double along = wx * ux + wy * uy;
    // Behind the start of a ray the nearest point is the base itself. With base (0,0) and
    // direction (0,1), q (0,-3) is 3 from the ray but 0 from the whole line.
    if (!wholeLine && along < 0) return std::hypot(wx, wy);
    return std::fabs(wx * uy - wy * ux);
}

bool HasParam(const AcDbEntity* pEnt, const AcGePoint3d& q)
{
    const AcDbPolyline* pPline = AcDbPolyline::cast(pEnt);
    if (!pPline) return true;
    double param = 0;
    return pPline->getParamAtPoint(q, param) == Acad::eOk;
}

// The crossings of pEnt with the line through base in direction (dx, dy) that the inside tests count: on the
// line, on the polyline when it is one, each point once.
AcGePoint3dArray Crossings(AcDbEntity* pEnt, const AcDbCurve& probe, AcDb::Intersect mode, const AcGePoint3d& base,
                           double dx, double dy, bool wholeLine)
{
    AcGePoint3dArray hits, kept;
    const AcGePlane plan(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
    // Intersected as projected onto the XY plane, so a difference in height does not hide a
    // crossing.
    probe.intersectWith(pEnt, mode, plan, hits);
    for (int i = 0; i < hits.length(); ++i) {
        if (PlanDistance(hits[i], base, dx, dy, wholeLine) > 1e-7 || !HasParam(pEnt, hits[i])) continue;
        bool seen = false;
        // A hit at a vertex may be reported for both adjoining segments; counted twice, it would
        // turn odd into even.
        for (int k = 0; k < kept.length() && !seen; ++k) seen = kept[k].isEqualTo(hits[i]);
        if (!seen) kept.append(hits[i]);
    }
    return kept;
}

}  // namespace

int PtInEntityTest(AcGePoint3d point, AcDbEntity* pEnt)
{
    AcGePoint3d lo, hi;
    if (!pEnt) return 0;
    GetEntExt(pEnt, hi, lo);
    // A point outside the box cannot be inside the outline, which spares the intersection.
    if (point.x < lo.x || point.x > hi.x || point.y < lo.y || point.y > hi.y) return 0;
    AcDbRay ray;
    ray.setBasePoint(point);
    // The slanted ray does not run along horizontal or vertical edges, where crossings could not
    // be counted.
    ray.setUnitDir(AcGeVector3d(1, 1.6, 0));
    AcGePoint3dArray kept = Crossings(pEnt, ray, AcDb::kOnBothOperands, point, 1, 1.6, false);
    // Merged again with a wider tolerance: two hits 0.000004 apart at a corner count as one
    // crossing.
    AcGePoint3dArray distinct;
    for (int i = 0; i < kept.length(); ++i) {
        bool near = false;
        for (int k = 0; k < distinct.length() && !near; ++k) near = distinct[k].distanceTo(kept[i]) < 1e-5;
        if (!near) distinct.append(kept[i]);
    }
    return distinct.length() % 2 == 1 ? 1 : 0;
}

// A 0 can also mean that the entity could not be opened.
int PtInEntity(AcGePoint3d point, AcDbObjectId id)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForRead) != Acad::eOk) return 0;
    int rc = PtInEntityTest(point, pEnt);
    pEnt->close();
    return rc;
}

void ptInArray(AcGePoint3dArray points, AcGeDoubleArray bulges, AcGePoint3d point, int& cls)
{
    cls = -1;
    if (points.length() < 3) return;
    // The lists are copies, so closing the outline here leaves the caller's unchanged. The closing
    // segment takes the last vertex's own bulge if one was given.
    if (points.first().distanceTo(points.last()) > 1e-4) {
        points.append(points.first());
        bulges.append(0.0);
    }
    AcDbPolyline outline;
    for (int i = 0; i < points.length(); ++i)
        outline.addVertexAt(i, AcGePoint2d(points[i].x, points[i].y), i < bulges.length() ? bulges[i] : 0.0);
    double dist = 0;
    // A distance exists only for a point on the curve. This comes before the ray, which would
    // start on the outline and hit it there.
    if (outline.getDistAtPoint(point, dist) == Acad::eOk) {
        cls = 0;
        return;
    }
    AcDbRay ray;
    ray.setBasePoint(point);
    ray.setUnitDir(AcGeVector3d(0, 1, 0));
    AcGePoint3dArray hits;
    ray.intersectWith(&outline, AcDb::kOnBothOperands, hits);
    int count = 0;
    for (int i = 0; i < hits.length(); ++i)
        if (PlanDistance(hits[i], point, 0, 1, false) <= AcGeContext::gTol.equalPoint()) ++count;
    // An odd number of crossings is inside: a concave outline can be crossed three times.
    cls = count % 2 == 1 ? 1 : -1;
}

void GetInsidePt(AcDbObjectId id, double angle, AcGePoint3d& result)
{
    AcGePoint3d lo, hi;
    GetEntExt(id, hi, lo);
    const AcGePoint3d centre = lo + (hi - lo) / 2;
    // The box centre remains the answer when the entity cannot be opened or no midpoint proves to
    // be inside.
    result = centre;
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForRead) != Acad::eOk) return;
    const double dx = std::cos(angle), dy = std::sin(angle);
    AcDbLine line(centre, AcGePoint3d(centre.x + dx, centre.y + dy, 0));
    AcGePoint3dArray kept = Crossings(pEnt, line, AcDb::kExtendThis, centre, dx, dy, true);
    pEnt->close();
    for (int i = 0; i + 1 < kept.length();) {
        if (kept[i].distanceTo(kept[i + 1]) < 1e-5)
            kept.removeAt(i);
        else
            ++i;
    }
    if (kept.length() == 1) {
        result = kept[0];
        return;
    }
    // Midpoints between crossings can fall outside a concave outline, so pairs are tested. The
    // break leaves only the inner loop: with crossings at 0, 1, 4 and 5 along a U, 0.5 is found
    // first and 4.5 then replaces it.
    for (int i = 0; i + 1 < kept.length(); ++i)
        for (int j = i + 1; j < kept.length(); ++j) {
            AcGePoint3d mid = kept[i] + (kept[j] - kept[i]) / 2;
            if (PtInEntity(mid, id)) {
                result = mid;
                break;
            }
        }
}

int IsSubApart(AcDbObjectId innerId, AcDbObjectId outerId)
{
    AcGePoint3d aLo, aHi, bLo, bHi;
    GetEntExt(innerId, aHi, aLo);
    GetEntExt(outerId, bHi, bLo);
    if (aLo.x > bHi.x || aHi.x < bLo.x || aLo.y > bHi.y || aHi.y < bLo.y) return 0;
    AcDbEntity *pA = nullptr, *pB = nullptr;
    // Opened only to check that both can be read; the tests below work from the ids.
    bool opened = acdbOpenAcDbEntity(pA, innerId, AcDb::kForRead) == Acad::eOk &&
                  acdbOpenAcDbEntity(pB, outerId, AcDb::kForRead) == Acad::eOk;
    if (pA) pA->close();
    if (pB) pB->close();
    if (!opened) return 0;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(innerId, points, bulges);
    for (int i = 0; i < points.length(); ++i)
        if (!ptOnIntity(outerId, points[i]) && !PtInEntity(points[i], outerId)) return 0;
    // Vertices on the outline pass the loop, so a square filling the notch of a U gets this far;
    // its centre lies outside the U and gives 0.
    return PtInEntity(aLo + (aHi - aLo) / 2, outerId);
}
