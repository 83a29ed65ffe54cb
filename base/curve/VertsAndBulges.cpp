/*
 * Turns curves into parallel vertex and bulge lists, works on those lists, and writes them back to
 * polylines. GetEntVertPntsAndBlgs is the usual way in: reversing a polyline and converting it to
 * a 2D polyline both start from it. The versions taking an object id open the entity, call the
 * pointer version and close it again. The three-point GetBulge relies on polyWindingNumber,
 * measured on a temporary triangle, for the direction of its arc. Points are compared by distance
 * against a tolerance in the two helpers at the end.
 */
#include "base/curve/VertsAndBulges.h"

#include <cmath>
#include <vector>

#include "base/entity/EntityOps.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "ge/AcGeConstants.h"

void GetEntVertPntsAndBlgs(AcDbCurve* pCurve, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    if (!pCurve) return;
    // Set once this call has added a vertex, so that a curve of a kind not handled below leaves
    // the lists alone.
    bool any = false;
    if (AcDbLine* pLine = AcDbLine::cast(pCurve)) {
        points.append(pLine->startPoint());
        points.append(pLine->endPoint());
        // A line has one segment but gets two bulges, which keeps the lists equally long.
        bulges.append(0.0);
        bulges.append(0.0);
        any = true;
    } else if (AcDbPolyline* pPline = AcDbPolyline::cast(pCurve)) {
        for (unsigned int i = 0; i < pPline->numVerts(); ++i) {
            AcGePoint3d pt;
            double bulge = 0;
            pPline->getPointAt(i, pt);
            pPline->getBulgeAt(i, bulge);
            points.append(pt);
            bulges.append(bulge);
            any = true;
        }
    } else if (AcDb2dPolyline* p2d = AcDb2dPolyline::cast(pCurve)) {
        AcDbObjectIterator* it = p2d->vertexIterator();
        for (it->start(); !it->done(); it->step()) {
            // The vertices belong to the open polyline and are read through it.
            const AcDb2dVertex* pVert = AcDb2dVertex::cast(it->entity());
            if (!pVert) continue;
            points.append(pVert->position());
            bulges.append(pVert->bulge());
            any = true;
        }
        // The iterator belongs to the caller of vertexIterator.
        delete it;
    } else if (AcDbCircle* pCircle = AcDbCircle::cast(pCurve)) {
        AcGePoint3d start;
        pCircle->getStartPoint(start);
        AcGePoint3d centre = pCircle->center();
        points.append(start);
        // Two half circles, each with bulge tan(180° / 4) = 1. The closing step below adds the
        // start again, giving three points with bulges 1, 1, 0.
        points.append(centre + (centre - start));
        bulges.append(1.0);
        bulges.append(1.0);
        any = true;
    } else if (AcDbArc* pArc = AcDbArc::cast(pCurve)) {
        AcGePoint3d start, end;
        pArc->getStartPoint(start);
        pArc->getEndPoint(end);
        double sweep = pArc->endAngle() - pArc->startAngle();
        // The end angle can be smaller when the arc passes angle 0: from 350° to 10° the
        // difference -340° becomes a sweep of 20°, bulge tan(5°) = 0.0875.
        if (sweep < 0) sweep += 2 * AcGe::kPi;
        // An arc whose normal points down runs clockwise seen from above.
        double bulge = std::tan(sweep / 4);
        if (pArc->normal().z < 0) bulge = -bulge;
        points.append(start);
        points.append(end);
        bulges.append(bulge);
        bulges.append(0.0);
        any = true;
    }
    // The vertex repeated is the first of the whole list, so a closed curve needs lists that are
    // empty on entry.
    if (any && pCurve->isClosed() && points.length() > 0) {
        points.append(points.first());
        bulges.append(0.0);
    }
}

void GetEntVertPntsAndBlgs(AcDbObjectId id, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    AcDbCurve* pCurve = nullptr;
    if (acdbOpenObject(pCurve, id, AcDb::kForRead) != Acad::eOk) return;
    GetEntVertPntsAndBlgs(pCurve, points, bulges);
    pCurve->close();
}

// The angle is measured about an axis that points down for clockwise arcs, so it covers the way
// actually travelled. About (0,0) from (1,0) to (0,1) the counter-clockwise sweep is 90°, bulge
// 0.414; clockwise it is 270°, bulge -2.414.
void GetBulge(AcGePoint3d ptStart, AcGePoint3d ptEnd, AcGePoint3d ptCenter, int isClockwise, double& bulge)
{
    AcGeVector3d a = ptStart - ptCenter, b = ptEnd - ptCenter;
    AcGeVector3d axis = isClockwise ? AcGeVector3d(0, 0, -1) : AcGeVector3d(0, 0, 1);
    double theta = a.angleTo(b, axis);
    bulge = std::tan(theta / 4);
    if (isClockwise) bulge = -bulge;
}

namespace {

// Winding of the closed triangle through the three points, taken on an entity of the drawing.
int TriangleWinding(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3)
{
    AcDbPolyline* pTri = new AcDbPolyline;
    pTri->addVertexAt(0, AcGePoint2d(p1.x, p1.y));
    pTri->addVertexAt(1, AcGePoint2d(p2.x, p2.y));
    pTri->addVertexAt(2, AcGePoint2d(p3.x, p3.y));
    pTri->setClosed(true);
    AcDbObjectId id;
    if (!AddEntToDb(pTri, id)) {
        // The drawing did not take the triangle, so it still has to be freed here; once added, it
        // is erased through its id instead.
        delete pTri;
        return 0;
    }
    int winding = 0;
    polyWindingNumber(id, winding);
    DeleteEnt(id);
    return winding;
}

void ToAds(const AcGePoint3d& p, ads_point out)
{
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

}  // namespace

// The centre is where the perpendicular bisectors of the two chords meet. For (1,0), (0,1), (-1,0)
// that is (0,0); the triangle runs counter-clockwise, theta is 180° and the bulge 1.
void GetBulge(AcGePoint3d ptStart, AcGePoint3d ptMiddle, AcGePoint3d ptEnd, double& bulge)
{
    AcGePoint3d m1 = ptStart + (ptMiddle - ptStart) / 2, m2 = ptMiddle + (ptEnd - ptMiddle) / 2;
    AcGeVector3d d1 = (ptMiddle - ptStart).normal(), d2 = (ptEnd - ptMiddle).normal();
    d1.rotateBy(AcGe::kPi / 2, AcGeVector3d::kZAxis);
    d2.rotateBy(AcGe::kPi / 2, AcGeVector3d::kZAxis);
    // The length 20 has no effect on the result, since the lines are intersected as unbounded.
    AcGePoint3d q1 = m1 + d1 * 20, q2 = m2 + d2 * 20;
    int winding = TriangleWinding(ptStart, ptMiddle, ptEnd);
    ads_point a1, b1, a2, b2, c;
    ToAds(m1, a1);
    ToAds(q1, b1);
    ToAds(m2, a2);
    ToAds(q2, b2);
    // Collinear points lie on no circle: a straight segment.
    if (acdbInters(a1, b1, a2, b2, 0, c) != RTNORM) {
        bulge = 0;
        return;
    }
    AcGePoint3d centre(c[0], c[1], c[2]);
    // The arc through the middle point turns the same way as the triangle, so the angle is taken
    // about the matching axis.
    AcGeVector3d axis = winding < 0 ? AcGeVector3d(0, 0, -1) : AcGeVector3d(0, 0, 1);
    double theta = (ptStart - centre).angleTo(ptEnd - centre, axis);
    bulge = std::fabs(std::tan(theta / 4));
    if (winding < 0) bulge = -bulge;
}

namespace {

AcGeVector3d Rotated(const AcGeVector3d& v, double angle)
{
    double c = std::cos(angle), s = std::sin(angle);
    return AcGeVector3d(v.x * c - v.y * s, v.x * s + v.y * c, 0);
}

}  // namespace

// Adds up the signed turning along the closed outline, sweeps of arcs plus turns at corners, and
// divides by a full turn. A counter-clockwise square turns 4 × 90° and gives 1, a clockwise one
// -1. Without line or arc segments the winding is 0.
int polyWindingNumber(AcDbPolyline*& pPline, int& winding)
{
    if (!pPline) return 0;
    std::vector<AcGeVector3d> starts, ends;
    double sum = 0;
    for (unsigned int i = 0; i < pPline->numVerts(); ++i) {
        // Segments of other types have no direction and are skipped; the neighbours on either side
        // then meet directly.
        AcDbPolyline::SegType type = pPline->segType(i);
        if (type == AcDbPolyline::kArc) {
            AcGePoint3d a, b;
            double bulge = 0;
            pPline->getPointAt(i, a);
            pPline->getPointAt((i + 1) % pPline->numVerts(), b);
            pPline->getBulgeAt(i, bulge);
            // The tangents in the direction of travel lie at half the signed sweep either side of the chord.
            double sweep = 4 * std::atan(bulge);
            AcGeVector3d chord(b.x - a.x, b.y - a.y, 0);
            starts.push_back(Rotated(chord, -sweep / 2));
            ends.push_back(Rotated(chord, sweep / 2));
            sum += sweep;
        } else if (type == AcDbPolyline::kLine) {
            AcGePoint3d a, b;
            pPline->getLineSegAt(i, a, b);
            AcGeVector3d dir(b.x - a.x, b.y - a.y, 0);
            starts.push_back(dir);
            ends.push_back(dir);
        }
    }
    const size_t m = starts.size();
    for (size_t k = 0; k < m; ++k) {
        const AcGeVector3d& e = ends[k];
        // The modulo joins the last segment to the first, so the turn at the starting vertex is
        // counted too.
        const AcGeVector3d& s = starts[(k + 1) % m];
        double turn = e.angleTo(s);
        // angleTo gives an unsigned angle; the cross product tells a left turn (added) from a
        // right turn (subtracted).
        sum += e.crossProduct(s).z > 0 ? turn : -turn;
    }
    sum /= 6.28318530718;
    // The sum may land just below a whole number: 0.9999999 has floor 0 but is within 1e-6 of 1
    // and counts as 1. A sum near no whole number returns 0 and leaves winding unset.
    double f = std::floor(sum);
    if (sum - f < 1e-6)
        winding = int(f);
    else if (f + 1 - sum < 1e-6)
        winding = int(f + 1);
    else
        return 0;
    return 1;
}

int polyWindingNumber(AcDbObjectId id, int& winding)
{
    AcDbPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, id, AcDb::kForRead) != Acad::eOk) return 0;
    int rc = polyWindingNumber(pPline, winding);
    pPline->close();
    return rc;
}

// Cuts the polyline down to one vertex, overwrites that one and adds the rest behind it. There
// must be at least as many bulges as points. Whether the polyline is closed is not changed, so a
// repeated first point becomes a vertex of its own.
void ReSetPlineVerts(AcDbPolyline*& pPline, AcGePoint3dArray points, AcGeDoubleArray bulges)
{
    if (!pPline || points.isEmpty()) return;
    while (pPline->numVerts() > 1) pPline->removeVertexAt(pPline->numVerts() - 1);
    if (pPline->numVerts() == 0) pPline->addVertexAt(0, AcGePoint2d(points[0].x, points[0].y), bulges[0]);
    pPline->setPointAt(0, AcGePoint2d(points[0].x, points[0].y));
    pPline->setBulgeAt(0, bulges[0]);
    for (int i = 1; i < points.length(); ++i)
        pPline->addVertexAt(i, AcGePoint2d(points[i].x, points[i].y), bulges[i], -1, -1);
}

void ReSetPlineVerts(AcDbObjectId id, AcGePoint3dArray points, AcGeDoubleArray bulges)
{
    AcDbPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, id, AcDb::kForWrite) != Acad::eOk) return;
    ReSetPlineVerts(pPline, points, bulges);
    pPline->close();
}

// A bulge belongs to the segment after its vertex, so reversed bulges shift by one against the
// points, and their signs flip with the direction. Bulges 0.5, 0, 1 become 0, -0.5, -1: the last
// one, of the closing segment, stays last.
void ReVerse(AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    const int n = points.length();
    if (n == 0 || bulges.length() < n) return;
    AcGePoint3dArray newPoints;
    AcGeDoubleArray newBulges;
    for (int i = n - 1; i >= 0; --i) newPoints.append(points[i]);
    for (int i = n - 2; i >= 0; --i) newBulges.append(-bulges[i]);
    newBulges.append(-bulges[n - 1]);
    for (int i = 0; i < n; ++i) {
        points[i] = newPoints[i];
        bulges[i] = newBulges[i];
    }
}

void ReverSePline(AcDbPolyline*& pPline)
{
    if (!pPline) return;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(pPline, points, bulges);
    if (points.length() <= 1) return;
    ReVerse(points, bulges);
    // The list of a closed polyline is one longer than its vertices, and the extra entry is not
    // written back. A, B, C therefore becomes A, C, B when closed and C, B, A when open.
    for (unsigned int i = 0; i < pPline->numVerts(); ++i) {
        pPline->setPointAt(i, AcGePoint2d(points[i].x, points[i].y));
        pPline->setBulgeAt(i, bulges[i]);
    }
}

void ReverSePline(AcDbObjectId id)
{
    AcDbPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, id, AcDb::kForWrite) != Acad::eOk) return;
    ReverSePline(pPline);
    pPline->close();
}

void ChangePlineToFit2dPline(AcDbObjectId& id)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(id, points, bulges);
    if (points.length() < 2) return;
    // The vertices have been read by now; the id is then passed on for the new entity.
    DeleteEnt(id);
    // Created as not closed: a closed source already repeats its first vertex at the end of the
    // list.
    AcDb2dPolyline* p2d = new AcDb2dPolyline(AcDb::k2dFitCurvePoly, points, 0.0, false, 0.0, 0.0, &bulges);
    if (!AddEntToDb(p2d, id)) delete p2d;
}

// Keeps the last of several close points, in the original order. With tol 0.1 the x values 0,
// 0.05, 5 leave 0.05 and 5. The comparison is strict, so tol 0 removes nothing.
void dist_pt_deletesame(AcGePoint3dArray& points, double tol)
{
    if (points.length() < 2) return;
    AcGePoint3dArray kept;
    for (int i = 0; i < points.length(); ++i) {
        bool nearLater = false;
        for (int j = i + 1; j < points.length() && !nearLater; ++j) nearLater = points[i].distanceTo(points[j]) < tol;
        if (!nearLater) kept.append(points[i]);
    }
    points = kept;
}

// The distance must be below tol, so with tol 0 even an equal point is not found.
int ptInArray(AcGePoint3dArray& points, AcGePoint3d point, double tol)
{
    for (int i = 0; i < points.length(); ++i)
        if (points[i].distanceTo(point) < tol) return 1;
    return 0;
}
