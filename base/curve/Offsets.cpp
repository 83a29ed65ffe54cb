/*
 * Computes parallel copies of curves in three ways. The first shifts each segment sideways on its
 * own, then moves the end shared by two neighbours to where their whole lines or circles cross,
 * correcting arc bulges to suit. The second runs the OFFSET command, reads the new entity's lists
 * and deletes it. The third moves the curve near the origin, asks it for its offsets, and moves
 * those back into place.
 */
#include "base/curve/Offsets.h"

#include <cmath>
#include <memory>

#include "base/curve/PointGeometry.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "ge/AcGeMatrix3d.h"
#include "sys/CString.h"

namespace {

// A bulge is the tangent of a quarter of the arc's angle; below 1e-4 the arc is so flat that it is
// treated as a line.
bool Straight(double bulge) { return std::fabs(bulge) < 1e-4; }

// A segment taken whole: its unbounded line, or the circle of its arc.
std::unique_ptr<AcDbCurve> WholeOf(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcGePoint3d& centre)
{
    if (Straight(bulge)) return std::make_unique<AcDbLine>(start, end);
    GetArcCenter(start, end, bulge, centre);
    return std::make_unique<AcDbCircle>(centre, AcGeVector3d::kZAxis, start.distanceTo(centre));
}

}  // namespace

int OffsetSegmentPoints(AcGePoint3d prevStart, AcGePoint3d prevEnd, double prevBulge, AcGePoint3d nextStart,
                        AcGePoint3d nextEnd, double nextBulge, AcGePoint3d& joint, double& newPrevBulge,
                        double& newNextBulge)
{
    newPrevBulge = prevBulge;
    newNextBulge = nextBulge;
    // Parallel lines have no joint (overlapping ones would give an arbitrary point of the overlap).
    if (Straight(prevBulge) && Straight(nextBulge)) {
        AcGeVector3d u = (prevEnd - prevStart).normal(), v = (nextEnd - nextStart).normal();
        // The cross product of unit vectors is the sine of their angle, so opposite directions
        // count as parallel too.
        if (std::fabs(u.x * v.y - u.y * v.x) < 1e-10) return 0;
    }
    AcGePoint3d prevCentre, nextCentre;
    std::unique_ptr<AcDbCurve> a = WholeOf(prevStart, prevEnd, prevBulge, prevCentre);
    std::unique_ptr<AcDbCurve> b = WholeOf(nextStart, nextEnd, nextBulge, nextCentre);
    AcGePoint3dArray points;
    a->intersectWith(b.get(), AcDb::kExtendBoth, points);
    if (points.isEmpty()) return 0;
    if (Straight(prevBulge) && Straight(nextBulge)) {
        joint = points[0];
        return 1;
    }
    if (points.length() != 2) {
        joint = points[0];
        return 1;
    }
    // A circle can be crossed twice; the crossing nearer the previous segment's end is taken. Each
    // arc keeps its centre and its sense of turning, and only its bulge changes with the new end.
    joint = prevEnd.distanceTo(points[0]) < prevEnd.distanceTo(points[1]) ? points[0] : points[1];
    if (!Straight(nextBulge)) GetBulge(joint, nextEnd, nextCentre, nextBulge < 0 ? 1 : 0, newNextBulge);
    if (!Straight(prevBulge)) GetBulge(prevStart, joint, prevCentre, prevBulge < 0 ? 1 : 0, newPrevBulge);
    return 1;
}

void OffSetEnt1(AcDbObjectId curveId, int side, double dist, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    AcGePoint3dArray v;
    AcGeDoubleArray b;
    GetEntVertPntsAndBlgs(curveId, v, b);
    if (v.length() < 2) return;
    const int base = points.length();
    for (int i = 0; i + 1 < v.length(); ++i) {
        AcGeVector3d n = (v[i + 1] - v[i]).normal();
        n.rotateBy(side ? AcGe::kPi / 2 : -AcGe::kPi / 2, AcGeVector3d::kZAxis);
        AcGePoint3d s, e;
        if (Straight(b[i])) {
            s = v[i] + n * dist;
            e = v[i + 1] + n * dist;
        } else {
            AcGePoint3d c;
            GetArcCenter(v[i], v[i + 1], b[i], c);
            // m points from the chord's middle to the centre. Beyond a half circle the centre lies
            // across the chord, so n is flipped before the two are compared. For the quarter arc
            // (10,0) to (0,10) about the origin, side 1 and dist 2 give n equal to m, and the ends
            // move to (8,0) and (0,8).
            AcGeVector3d m = (c - (v[i] + (v[i + 1] - v[i]) / 2)).normal();
            if (std::fabs(b[i]) >= 1) n = -n;
            // Towards the centre when the requested side is the arc's inner side, else away from it.
            double towards = n.isEqualTo(m) ? dist : -dist;
            s = v[i] + (c - v[i]).normal() * towards;
            e = v[i + 1] + (c - v[i + 1]).normal() * towards;
        }
        if (i == 0) {
            points.append(s);
            points.append(e);
            bulges.append(b[0]);
            // The trailing 0 keeps both lists growing in step and holds the place of the next
            // segment's bulge.
            bulges.append(0.0);
            continue;
        }
        // The previous segment's bulge sits one place before its end point. With side 1 and dist
        // 1, (0,0)-(10,0)-(10,10) shifts to (0,1)-(10,1) and (9,0)-(9,10), and the joint is (9,1).
        const int last = points.length() - 1;
        AcGePoint3d joint = points[last];
        double prevBulge = bulges[last - 1], nextBulge = b[i];
        // Segments that never meet (parallel runs, circles apart) keep the previous end as the joint.
        OffsetSegmentPoints(points[last - 1], points[last], bulges[last - 1], s, e, b[i], joint, prevBulge, nextBulge);
        points[last] = joint;
        points.append(e);
        bulges[last - 1] = prevBulge;
        bulges[last] = nextBulge;
        bulges.append(0.0);
    }
    if (v.last().isEqualTo(v.first())) {
        // On a closed curve the last segment also meets the first; their joint replaces both end
        // points of the result, so it closes.
        const int k = points.length() - 1;
        AcGePoint3d joint = points[k];
        double prevBulge = bulges[k - 1], nextBulge = bulges[base];
        OffsetSegmentPoints(points[k - 1], points[k], bulges[k - 1], points[base], points[base + 1], bulges[base],
                            joint, prevBulge, nextBulge);
        points[base] = joint;
        points[k] = joint;
        bulges[k - 1] = prevBulge;
        bulges[base] = nextBulge;
    }
}

void OffSetEnt(AcDbObjectId curveId, double sideX, double sideY, double sideZ, double dist, AcGePoint3dArray& points,
               AcGeDoubleArray& bulges)
{
    // The distance goes to the command with all its useful digits, not rounded to hundredths.
    CString text;
    text.Format(_T("%.12f"), dist);
    ads_name curve, before, after;
    if (acdbGetAdsName(curve, curveId) != Acad::eOk) return;
    const bool hadLast = acdbEntLast(before) == RTNORM;
    ads_point side = {sideX, sideY, sideZ};
    acedCommandS(RTSTR, _T("offset"), RTSTR, text.GetString(), RTENAME, curve, RT3DPOINT, side, RTSTR, _T(""), RTNONE);
    // The same last entity before and after means that the command made nothing, and the caller's
    // lists stay untouched.
    if (acdbEntLast(after) != RTNORM || (hadLast && ads_name_equal(before, after))) return;
    AcDbObjectId made;
    acdbGetObjectId(made, after);
    GetEntVertPntsAndBlgs(made, points, bulges);
    acdbEntDel(after);
}

AcDbObjectId OffsetEnt(AcDbObjectId curveId, double dist)
{
    AcDbCurve* pCurve = nullptr;
    if (acdbOpenObject(pCurve, curveId, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
    AcGePoint3d lo, hi;
    AcDbEntity* pEnt = pCurve;
    GetEntExt(pEnt, hi, lo);
    // Offsetting near the origin keeps the host's arithmetic away from large coordinates.
    const AcGeVector3d v = AcGePoint3d::kOrigin - (lo + (hi - lo) / 2);
    MoveEntity(pEnt, v);
    AcDbVoidPtrArray offsets;
    pCurve->getOffsetCurves(dist, offsets);
    MoveEntity(pEnt, -v);
    pCurve->close();
    AcDbObjectId last;
    for (int i = 0; i < offsets.length(); ++i) {
        AcDbEntity* pOffset = static_cast<AcDbEntity*>(offsets[i]);
        // The offsets were made from the shifted curve, so each needs the same way back: with an
        // extents middle of (1000, 500, 0), v is (-1000, -500, 0).
        MoveEntity(pOffset, -v);
        AcDbObjectId id;
        if (AddEntToDb(pOffset, id))
            last = id;
        else
            delete pOffset;
    }
    return last;
}
