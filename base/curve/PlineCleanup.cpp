/*
 * Tidies, cuts and joins polylines. The clean-up functions walk along the vertices and drop a
 * middle one when the segments on both sides of it follow the same line or the same circle, within
 * small tolerances. Cutting splits the polyline at two points and hands out the piece between
 * them. Joining works on vertex and bulge lists, turned where needed so that the matching ends
 * meet, and writes the result into the first polyline.
 */
#include "base/curve/PlineCleanup.h"

#include <cmath>

#include "base/curve/PointGeometry.h"
#include "base/curve/VertsAndBulges.h"
#include "db/AcDbOpen.h"
#include "ge/AcGeConstants.h"

namespace {

// atan2 answers -pi to pi; negative angles are lifted by a full turn, so (0,-1) gives 3pi/2.
double PlanAngle(double x, double y)
{
    double a = std::atan2(y, x);
    return a < 0 ? a + 2 * AcGe::kPi : a;
}

void RemoveAt(AcGePoint3dArray& points, AcGeDoubleArray& bulges, int index)
{
    points.removeAt(index);
    bulges.removeAt(index);
}

}  // namespace

int dist_cur_removeSamePt(AcDbPolyline*& pPline)
{
    if (!pPline || pPline->numVerts() < 3) return 0;
    bool removed = false;
    for (unsigned int j = 0; j + 1 < pPline->numVerts();) {
        AcGePoint3d a, b;
        pPline->getPointAt(j, a);
        pPline->getPointAt(j + 1, b);
        if (a.distanceTo(b) < 1e-5) {
            // Removing the earlier vertex drops the bulge of the tiny segment and keeps that of
            // the segment after it; j stays, so the survivor is compared with its next neighbour.
            pPline->removeVertexAt(j);
            removed = true;
        } else {
            ++j;
        }
    }
    if (pPline->numVerts() < 3) return 0;
    AcGePoint3dArray pts;
    AcGeDoubleArray blgs;
    // From here on pts and blgs mirror the polyline: a merge changes both, so i remains the
    // parameter at which segment i starts.
    GetEntVertPntsAndBlgs(pPline, pts, blgs);
    int a = pts.length();
    for (int i = 0; i < a - 2;) {
        const int c = i + 1;
        const double d = blgs[i], e = blgs[c];
        bool merge = false;
        if (std::fabs(d) < 1e-5 && std::fabs(e) < 1e-5) {
            AcGeVector3d di, dc;
            if (pPline->getFirstDeriv(double(i), di) == Acad::eOk && pPline->getFirstDeriv(double(c), dc) == Acad::eOk)
                merge = std::fabs(PlanAngle(di.x, di.y) - PlanAngle(dc.x, dc.y)) < 1e-5;
        } else if (std::fabs(d) > 1e-5 && std::fabs(e) > 1e-5) {
            AcGePoint3d c1, c2;
            GetArcCenter(pts[i], pts[c], d, c1);
            GetArcCenter(pts[c], pts[i + 2], e, c2);
            // Arcs that share a vertex and a centre lie on one circle. Quarter arcs
            // (5,0)-(0,5)-(-5,0) about the origin, each of bulge 0.414, become one half circle of
            // bulge 1.
            if (c1.distanceTo(c2) < 1e-5) {
                double bulge = 0;
                GetBulge(pts[i], pts[i + 2], c1, d <= 0 ? 1 : 0, bulge);
                pPline->setBulgeAt(i, bulge);
                blgs[i] = bulge;
                merge = true;
            }
        }
        if (!merge) {
            ++i;
            continue;
        }
        pPline->removeVertexAt(c);
        RemoveAt(pts, blgs, c);
        removed = true;
        --a;
        if (pPline->numVerts() <= 2) break;
    }
    return removed ? 1 : 0;
}

int dist_cur_removeSamePt(AcDbObjectId id)
{
    AcDbPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, id, AcDb::kForWrite) != Acad::eOk) return 0;
    int rc = dist_cur_removeSamePt(pPline);
    pPline->close();
    return rc;
}

void ReMoveSamePt(AcDbObjectId id)
{
    AcDbPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, id, AcDb::kForWrite) != Acad::eOk) return;
    // The count is tested before the unsigned subtraction, which would wrap below two vertices.
    // Only stored vertices are visited, so the closing segment of a closed polyline is not looked
    // at.
    for (unsigned int i = 0; pPline->numVerts() > 2 && i < pPline->numVerts() - 2;) {
        AcGePoint2d p0, p1, p2;
        double d = 0, e = 0;
        pPline->getPointAt(i, p0);
        pPline->getPointAt(i + 1, p1);
        pPline->getPointAt(i + 2, p2);
        pPline->getBulgeAt(i, d);
        pPline->getBulgeAt(i + 1, e);
        bool merge = false;
        if (std::fabs(d) < 1e-5 && std::fabs(e) < 1e-4) {
            // For (0,0), (5,0), (10,0), (10,5) the first two angles are both 0 and (5,0) goes; i
            // stays, and then 0 against pi/2 keeps (10,0).
            merge = std::fabs(PlanAngle(p1.x - p0.x, p1.y - p0.y) - PlanAngle(p2.x - p1.x, p2.y - p1.y)) < 1e-5;
        } else if (std::fabs(d) > 1e-5 && std::fabs(e) > 1e-4) {
            AcGePoint3d a(p0.x, p0.y, 0), b(p1.x, p1.y, 0), c(p2.x, p2.y, 0), c1, c2;
            GetArcCenter(a, b, d, c1);
            GetArcCenter(b, c, e, c2);
            if (c1.distanceTo(c2) < 1e-4) {
                double bulge = 0;
                GetBulge(a, c, c1, d <= 0 ? 1 : 0, bulge);
                pPline->setBulgeAt(i, bulge);
                merge = true;
            }
        }
        if (merge)
            pPline->removeVertexAt(i + 1);
        else
            ++i;
    }
    pPline->close();
}

int dist_pl_getsubpl(AcDbPolyline* pPline, AcGePoint3d pt1, AcGePoint3d pt2, AcDbPolyline*& pResult, int snap)
{
    // A polyline passed in through pResult is deleted, so it must be null or a heap object that
    // the caller owns; the caller also owns the one returned.
    delete pResult;
    pResult = nullptr;
    if (!pPline) return 0;
    if (snap) {
        pPline->getClosestPointTo(pt1, pt1, false);
        pPline->getClosestPointTo(pt2, pt2, false);
    }
    double d1 = 0, d2 = 0;
    if (pPline->getDistAtPoint(pt1, d1) != Acad::eOk) d1 = 0;
    if (pPline->getDistAtPoint(pt2, d2) != Acad::eOk) d2 = 0;
    AcGePoint3dArray splitPoints;
    // getSplitCurves needs its points in order along the curve, so the result runs in the
    // polyline's direction whichever point is given first. On (0,0)-(10,0), points (7,0) and (2,0)
    // are swapped and the piece from 2 to 7 is kept.
    if (d1 < d2) {
        splitPoints.append(pt1);
        splitPoints.append(pt2);
    } else {
        splitPoints.append(pt2);
        splitPoints.append(pt1);
    }
    AcDbVoidPtrArray pieces;
    pPline->getSplitCurves(splitPoints, pieces);
    for (int i = 0; i < pieces.length(); ++i) {
        AcDbPolyline* piece = AcDbPolyline::cast(static_cast<AcRxObject*>(pieces[i]));
        AcGePoint3d s, e;
        if (!pResult && piece && piece->getStartPoint(s) == Acad::eOk && piece->getEndPoint(e) == Acad::eOk &&
            s.distanceTo(splitPoints[0]) < 0.001 && e.distanceTo(splitPoints[1]) < 0.001) {
            pResult = piece;
            continue;
        }
        // The pieces are new objects owned here, so those not handed out must be freed.
        delete static_cast<AcRxObject*>(pieces[i]);
    }
    return pResult ? 1 : 0;
}

int dist_pl_getsubpl(AcDbObjectId id, AcGePoint3d pt1, AcGePoint3d pt2, AcDbPolyline*& pResult, int snap)
{
    AcDbPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, id, AcDb::kForRead) != Acad::eOk) return 0;
    int rc = dist_pl_getsubpl(pPline, pt1, pt2, pResult, snap);
    pPline->close();
    return rc;
}

namespace {

void DropLast(AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    points.removeLast();
    bulges.removeLast();
}

}  // namespace

int dist_pl_hb(AcDbPolyline*& pFirst, AcDbPolyline* pSecond, double tol)
{
    if (!pFirst || !pSecond) return 0;
    AcGePoint3dArray p1, p2;
    AcGeDoubleArray b1, b2;
    GetEntVertPntsAndBlgs(pFirst, p1, b1);
    GetEntVertPntsAndBlgs(pSecond, p2, b2);
    if (p1.length() < 2 || p2.length() < 2) return 0;
    auto dropClosing = [tol](AcGePoint3dArray& p, AcGeDoubleArray& b) {
        double gap = p.first().distanceTo(p.last());
        if (gap <= tol && gap < 0.01) DropLast(p, b);
    };
    dropClosing(p1, b1);
    dropClosing(p2, b2);
    // Ends tried in this order; the first pair within tol (tol included) wins.
    struct Pairing {
        bool endOfFirst, endOfSecond;
        bool reverseFirst, reverseSecond;
    };
    // The reverse flags turn the lists so that the first ends where the second begins: two meeting
    // ends turn the second, two meeting starts turn the first.
    const Pairing pairings[] = {
        {true, true, false, true}, {false, false, true, false}, {false, true, true, true}, {true, false, false, false}};
    const Pairing* match = nullptr;
    double gap = 0;
    for (const Pairing& p : pairings) {
        const AcGePoint3d& a = p.endOfFirst ? p1.last() : p1.first();
        const AcGePoint3d& b = p.endOfSecond ? p2.last() : p2.first();
        gap = a.distanceTo(b);
        if (gap <= tol) {
            match = &p;
            break;
        }
    }
    // Without a meeting pair the second polyline's vertices follow unchanged, joined by a straight segment.
    if (match) {
        if (match->reverseFirst) ReVerse(p1, b1);
        if (match->reverseSecond) ReVerse(p2, b2);
        // Closer than 0.01 the meeting vertices become one; a wider gap within tol keeps both,
        // with a segment between them. (0,0)-(10,0) and (20,0)-(10,0) give (0,0), (10,0), (20,0).
        if (gap < 0.01) DropLast(p1, b1);
    }
    p1.append(p2);
    b1.append(b2);
    ReSetPlineVerts(pFirst, p1, b1);
    if (pFirst->numVerts() > 2) {
        AcGePoint2d s, e;
        pFirst->getPointAt(0, s);
        pFirst->getPointAt(pFirst->numVerts() - 1, e);
        if (s.distanceTo(e) < 0.01) {
            // The last vertex repeats the first; once it is gone, the vertex before it carries the
            // bulge of the closing segment.
            pFirst->removeVertexAt(pFirst->numVerts() - 1);
            pFirst->setClosed(true);
        } else {
            pFirst->setClosed(false);
        }
    }
    return match ? 1 : 0;
}
