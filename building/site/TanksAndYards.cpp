// Oil tanks and storage yards.
#include <algorithm>
#include <cmath>

#include "base/commands/DrawD.h"
#include "base/curve/PointGeometry.h"
#include "base/curve/PtInRegion.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "building/site/SiteSymbols.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "sys/Crt.h"

namespace {

// The line belongs to this function until AddEntToDb takes it, so only a failed add deletes it.
AcDbObjectId AddLineBetween(AcGePoint3d a, AcGePoint3d b)
{
    AcDbLine* pLine = new AcDbLine(a, b);
    pLine->setDatabaseDefaults();
    AcDbObjectId id;
    if (!AddEntToDb(pLine, id)) delete pLine;
    return id;
}

}  // namespace

AcDbObjectId AddOilTank(AcGePoint3d c, double w, double r)
{
    const double xa = c.x - w / 2, xb = c.x + w / 2, ya = c.y - r, yb = c.y + r;
    // One unbroken path draws the whole tank: up the left head, along the top, down the right
    // head, then back up the right end line, along the top again, down the left end line and along
    // the bottom. Bulge -1 is a clockwise half circle, which makes both heads curve outwards; the
    // overall length is w + 2r.
    const AcGePoint2d points[] = {{xa, ya}, {xa, yb}, {xb, yb}, {xb, ya}, {xb, yb}, {xa, yb}, {xa, ya}, {xb, ya}};
    const double bulges[] = {-1, 0, -1, 0, 0, 0, 0, 0};
    AcDbPolyline* pTank = new AcDbPolyline();
    pTank->setDatabaseDefaults();
    for (unsigned int i = 0; i < 8; ++i) pTank->addVertexAt(i, points[i], bulges[i]);
    pTank->setConstantWidth(0.3);
    AcDbObjectId id;
    if (!AddEntToDb(pTank, id)) delete pTank;
    return id;
}

int GetInnerTestPoint(AcDbObjectId outlineId, double d, AcGePoint3d& t)
{
    int winding = 0;
    // The sign of the winding number tells on which side of the first edge the inside lies; with 0
    // there is no answer.
    if (!polyWindingNumber(outlineId, winding) || winding == 0) return 0;
    const bool clockwise = winding < 0;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(outlineId, points, bulges);
    if (points.length() < 3) return 0;
    const double b0 = bulges[0];
    AcGePoint3d m;
    {
        // A temporary polyline of just the first edge, kept out of the database, finds the middle
        // by length for a straight edge and an arc alike.
        AcDbPolyline edge;
        edge.addVertexAt(0, AcGePoint2d(points[0].x, points[0].y), b0);
        edge.addVertexAt(1, AcGePoint2d(points[1].x, points[1].y));
        double endParam = 0, length = 0, param = 0;
        edge.getEndParam(endParam);
        edge.getDistAtParam(endParam, length);
        edge.getParamAtDist(length / 2, param);
        edge.getPointAtParam(param, m);
    }
    if (std::fabs(b0) < 1e-4) {
        AcGeVector3d v = points[1] - points[0];
        v.z = 0;
        if (v.length() == 0) return 0;
        // The inside is to the left of a counter-clockwise outline and to the right of a clockwise
        // one, hence the sign of the quarter turn.
        v.rotateBy(clockwise ? -AcGe::kHalfPi : AcGe::kHalfPi, AcGeVector3d::kZAxis);
        t = m + v.normal() * d;
    } else {
        AcGePoint3d centre;
        GetArcCenter(points[0], points[1], b0, centre);
        AcGeVector3d c = m - centre;
        c.z = 0;
        if (c.length() == 0) return 0;
        c.normalize();
        // An arc that curves into the outline has its centre on the outer side, so inwards means
        // away from the centre; for the other arcs it means towards it.
        const bool bulgesInwards = (clockwise && b0 > 0) || (!clockwise && b0 < 0);
        t = bulgesInwards ? m + c * d : m - c * d;
    }
    // The distance may overshoot: in a rectangle 8 wide, a point 10 from the edge lands beyond the
    // opposite side and is refused.
    int cls = -1;
    ptInArray(points, bulges, t, cls);
    return cls == 1 ? 1 : 0;
}

void DrawYard(int shape, double w, int selectExisting)
{
    const double d = 10 * _ttof(g_Optbook.drawScale);
    AcDbObjectId id;
    if (selectExisting) {
        if (SelectEnt(id, _T("\n选择闭合多段线:"), _T(""), _T("")) != RTNORM) return;
    } else {
        DrawD(id, 1);
        if (id.isNull()) return;
    }
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(id, points, bulges);
    // Two points or fewer enclose nothing. A line drawn for this yard is removed again, a picked
    // one stays.
    if (points.length() <= 2) {
        if (!selectExisting) DeleteEnt(id);
        return;
    }
    ChangePlineWidth(id, w);
    AcDbObjectIdArray group;
    group.append(id);
    const int n = points.length();
    if (shape == 1) {
        group.append(AddLineBetween(points[0], points[2]));
        // When the start point is repeated at the end, a rectangle has n = 5 and the two lines are
        // its diagonals, 0 to 2 and 1 to 3.
        group.append(AddLineBetween(points[1], points[n - 2]));
    } else {
        AcGePoint3d t;
        if (!GetInnerTestPoint(id, d, t)) return;
        CString distance;
        distance.Format(_T("%0.2f"), d);
        ads_name outline, before, after;
        if (acdbGetAdsName(outline, id) != Acad::eOk) return;
        // The newest entity before the offset: an unchanged one means the offset made nothing.
        const bool hadLast = acdbEntLast(before) == RTNORM;
        // The offset command takes its side from a point; the tested inner point makes the copy
        // fall inside.
        ads_point side = {t.x, t.y, t.z};
        acedCommandS(RTSTR, _T("offset"), RTSTR, distance.GetString(), RTENAME, outline, RT3DPOINT, side, RTSTR, _T(""),
                     RTNONE);
        if (acdbEntLast(after) != RTNORM || (hadLast && ads_name_equal(before, after))) return;
        AcDbObjectId inner;
        acdbGetObjectId(inner, after);
        if (inner == id) return;
        ChangePlineWidth(inner, 0);
        AcGePoint3dArray innerPoints;
        AcGeDoubleArray innerBulges;
        GetEntVertPntsAndBlgs(inner, innerPoints, innerBulges);
        // Corners are joined by index, and the offset copy may have fewer of them than the
        // outline.
        const int corners = std::min(n, innerPoints.length());
        for (int i = 0; i < corners; ++i) group.append(AddLineBetween(points[i], innerPoints[i]));
    }
    if (group.length() > 1) makegroup(group);
}
