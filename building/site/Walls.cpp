/*
 * Turns polylines into site walls: it finds the side of the line on which a picked point lies,
 * then places elements at equal steps along that side. DrawWall gets the line and the side point,
 * JudgePtWithPline reduces the point to 0 or 1, and BuildWall does the rest. BuildWall can run
 * again on the same line, because the record it leaves there names the elements to erase first.
 * Sizes are multiples of the drawing scale, and directions are angles in the xy plane.
 */
#include "building/site/Walls.h"

#include <cmath>
#include <vector>

#include "base/commands/DrawD.h"
#include "base/curve/PointGeometry.h"
#include "base/curve/PtInRegion.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/record/XDictRecords.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "building/site/FieldNumbers.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "ge/AcGeMatrix3d.h"
#include "sys/Crt.h"

namespace {

double DrawingScale() { return _ttof(g_Optbook.drawScale); }

// A width of 0 or less and a negative colour leave the database defaults in place. The transform
// is applied before the line enters the database; a line that cannot be added is deleted here.
AcDbObjectId AddPolyline(const std::vector<AcGePoint2d>& points, bool closed, double thickness, double width, int color,
                         const AcGeMatrix3d* transform = nullptr)
{
    AcDbPolyline* pLine = new AcDbPolyline();
    pLine->setDatabaseDefaults();
    for (size_t i = 0; i < points.size(); ++i) pLine->addVertexAt(static_cast<unsigned int>(i), points[i]);
    pLine->setClosed(closed);
    pLine->setThickness(thickness);
    if (width > 0) pLine->setConstantWidth(width);
    if (color >= 0) pLine->setColorIndex(static_cast<Adesk::UInt16>(color));
    if (transform) pLine->transformBy(*transform);
    AcDbObjectId id;
    if (!AddEntToDb(pLine, id)) delete pLine;
    return id;
}

// The xy direction of a derivative in [0, 2π); 0 for none.
int DirectionAngle(const AcGeVector3d& d, double& angle)
{
    if (std::fabs(d.x) < 1e-12 && std::fabs(d.y) < 1e-12) return 0;
    angle = std::atan2(d.y, d.x);
    // atan2 answers from -π to π, so a line running straight down gives -π/2 and becomes 3π/2.
    if (angle < 0) angle += AcGe::kTwoPi;
    // A tiny negative angle plus 2π can round to exactly 2π; this brings it back to 0 and keeps
    // the range half open.
    if (angle >= AcGe::kTwoPi) angle -= AcGe::kTwoPi;
    return 1;
}

// The tangent of segment k (vertex k to k + 1) at a point on its line or circle.
AcGeVector3d SegmentTangent(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, int k, AcGePoint3d at)
{
    const AcGePoint3d a(points[k].x, points[k].y, 0), b(points[k + 1].x, points[k + 1].y, 0);
    if (std::fabs(bulges[k]) < 1e-5) return b - a;
    AcGePoint3d centre;
    GetArcCenter(a, b, bulges[k], centre);
    const AcGeVector3d r(at.x - centre.x, at.y - centre.y, 0);
    // The radius turned by a quarter: a positive bulge runs counter-clockwise, so at the point (1,
    // 0) of a circle around the origin the tangent is (0, 1), and for a negative bulge (0, -1).
    return bulges[k] > 0 ? AcGeVector3d(-r.y, r.x, 0) : AcGeVector3d(r.y, -r.x, 0);
}

// Side of an open line: the nearest foot that falls on a segment decides; without one, the segment whose
// end vertex is nearest, extended.
int OpenLineSide(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, AcGePoint3d p, int& side)
{
    p.z = 0;
    int best = -1;
    double bestDistance = 0;
    AcGePoint3d foot;
    for (int k = 0; k + 1 < points.length(); ++k) {
        AcGePoint3d f;
        if (!GetPerPtNotExtend(points[k], points[k + 1], p, bulges[k], f)) continue;
        f.z = 0;
        // Of two equally near feet the one on the earlier segment stays.
        if (best < 0 || f.distanceTo(p) < bestDistance) {
            best = k;
            bestDistance = f.distanceTo(p);
            foot = f;
        }
    }
    // No foot exists beyond the line's ends or in the wedge outside a corner. For the line (0, 0)
    // to (10, 0) and the point (15, 3), the nearest vertex picks the segment, and extending it
    // gives the foot (15, 0).
    if (best < 0) {
        for (int k = 0; k + 1 < points.length(); ++k)
            for (int end : {k, k + 1}) {
                const double d = AcGePoint3d(points[end].x, points[end].y, 0).distanceTo(p);
                if (best < 0 || d < bestDistance) {
                    best = k;
                    bestDistance = d;
                }
            }
        AcGePoint3d a(points[best].x, points[best].y, 0), b(points[best + 1].x, points[best + 1].y, 0);
        if (!GetPerPt(a, b, p, bulges[best], foot)) foot = a;
        foot.z = 0;
    }
    const AcGeVector3d t = SegmentTangent(points, bulges, best, foot), toPoint = p - foot;
    // The sign of the cross product: in that example the tangent (10, 0) and the offset (0, 3)
    // give 30, so the point is on the left, side 1. A point exactly on the line gives 0.
    side = t.x * toPoint.y - t.y * toPoint.x > 0 ? 1 : 0;
    return 1;
}

}  // namespace

// The point must lie on the curve, as the derivative is asked for at that very point; callers with
// a picked point project it first.
int GetCurveDirAngle(AcGePoint3d point, AcDbCurve* pCurve, double& angle)
{
    AcGeVector3d d;
    if (!pCurve || pCurve->getFirstDeriv(point, d) != Acad::eOk) return 0;
    return DirectionAngle(d, angle);
}

int GetCurveDirAngle(AcGePoint3d point, AcDbObjectId curveId, double& angle)
{
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return 0;
    return GetCurveDirAngle(point, curve.object(), angle);
}

int JudgePtWithPline(AcDbObjectId lineId, AcGePoint3d point, int& side)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(lineId, points, bulges);
    if (points.length() < 2) {
        acutPrintf(_T("\n在函数JudgePtWithPline发现问题"));
        return 0;
    }
    // Open or closed is judged by whether the first and last points of the list meet, not by the
    // line's closed flag.
    if (points.first().distanceTo(points.last()) > 1e-4) return OpenLineSide(points, bulges, point, side);
    int cls = -1;
    ptInArray(points, bulges, point, cls);
    const bool inside = cls >= 1;
    int winding = 0;
    {
        AcDbObjectPointer<AcDbPolyline> line(lineId, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk) return 0;
        AcDbPolyline* pLine = line.object();
        if (!polyWindingNumber(pLine, winding)) winding = 0;
    }
    // Left of a counter-clockwise line is its inside, left of a clockwise one its outside. A point
    // inside a clockwise line therefore gives 0, which keeps the meaning the same as for open
    // lines.
    side = (winding >= 1 ? inside : !inside) ? 1 : 0;
    return 1;
}

void AddWallTick(AcGePoint3d start, AcGePoint3d end, double thickness, double width, AcDbObjectIdArray& ids)
{
    const AcDbObjectId id =
        AddPolyline({AcGePoint2d(start.x, start.y), AcGePoint2d(end.x, end.y)}, false, thickness, width, 4);
    if (!id.isNull()) ids.append(id);
}

void AddWallPier(AcGePoint3d c, double thickness, double size, double angle, AcDbObjectIdArray& ids)
{
    const double h = size / 2;
    // The square is built parallel to the axes and then turned about its own centre, so the pier
    // stays on its station.
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, AcGePoint3d(c.x, c.y, 0));
    const AcDbObjectId id = AddPolyline({AcGePoint2d(c.x - h, c.y + h), AcGePoint2d(c.x + h, c.y + h),
                                         AcGePoint2d(c.x + h, c.y - h), AcGePoint2d(c.x - h, c.y - h)},
                                        true, thickness, 0, 4, &turn);
    if (!id.isNull()) ids.append(id);
}

void AddWallBar(AcGePoint3d point, double thickness, double length, double offset, AcGeVector3d direction, double angle,
                AcDbObjectIdArray& ids)
{
    // The offset moves the bar's middle away from the wall; the bar itself runs along angle, half
    // its length to either side of that middle.
    const AcGePoint3d p = point + direction.normal() * offset;
    const AcGeVector3d e = AcGeVector3d(std::cos(angle), std::sin(angle), 0) * length;
    const AcGePoint3d a = p - e / 2, b = p + e / 2;
    const AcDbObjectId id = AddPolyline({AcGePoint2d(a.x, a.y), AcGePoint2d(b.x, b.y)}, false, thickness, 0, 5);
    if (!id.isNull()) ids.append(id);
}

void SetPolylineThickness(AcDbObjectId id, double thickness)
{
    AcDbObjectPointer<AcDbPolyline> line(id, AcDb::kForWrite);
    if (line.openStatus() == Acad::eOk) line->setThickness(thickness);
}

// The order matters: the length check comes before any change, the old elements go before new ones
// are made, and the record is written before the group. A line with fewer than two points is
// erased.
void BuildWall(double height, int type, AcDbObjectId wallId, int side)
{
    const double s = DrawingScale();
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(wallId, points, bulges);
    if (points.length() < 2) {
        DeleteEnt(wallId);
        return;
    }
    {
        AcDbObjectPointer<AcDbPolyline> line(wallId, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk) return;
        // An element every 10 S: a drawing scale too small for the line's length changes nothing.
        double endParam = 0, length = 0;
        line->getEndParam(endParam);
        line->getDistAtParam(endParam, length);
        if (s > 0 && !WithinPieceBound(length / (10 * s), L"绘图比例", s)) return;
    }
    // A line that already is a wall loses its old elements: its record will list only the new ones.
    CWqData previous;
    if (previous.GetFrom(wallId)) dist_ent_del(previous.ids);
    ChangePlineWidth(wallId, 0.4 * s);
    SetPolylineThickness(wallId, height);
    // The line takes the colour of its elements: 4 for ticks and piers, 5 for the types with bars.
    ChangeEntColor(wallId, type == 0 || type == 1 ? 4 : 5);

    struct Station {
        AcGePoint3d point;
        double angle;
    };
    // The stations are gathered first so that the line is closed again before the elements, the
    // record and the group are made.
    std::vector<Station> stations;
    {
        AcDbObjectPointer<AcDbPolyline> line(wallId, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk) return;
        double endParam = 0, length = 0;
        line->getEndParam(endParam);
        line->getDistAtParam(endParam, length);
        // No element stands at the very end: with s = 1 a line of 35 gets stations at 10, 20 and
        // 30, one of 30 only at 10 and 20. The test of s keeps a zero scale from looping forever,
        // as d would not grow.
        for (double d = 10 * s; s > 0 && length > d; d += 10 * s) {
            double param = 0, angle = 0;
            AcGePoint3d p;
            AcGeVector3d derivative;
            // The direction at the station's parameter: the same as at its point, without finding it again.
            if (line->getParamAtDist(d, param) != Acad::eOk || line->getPointAtParam(param, p) != Acad::eOk ||
                line->getFirstDeriv(param, derivative) != Acad::eOk || !DirectionAngle(derivative, angle))
                continue;
            stations.push_back({AcGePoint3d(p.x, p.y, 0), angle});
        }
    }
    AcDbObjectIdArray ids;
    for (size_t n = 0; n < stations.size(); ++n) {
        const Station& st = stations[n];
        // A quarter turn to the left for side 1 and to the right otherwise, matching the answer of
        // JudgePtWithPline.
        const double phi = side == 1 ? st.angle + AcGe::kTwoPi / 4 : st.angle - AcGe::kTwoPi / 4;
        const AcGeVector3d u(std::cos(phi), std::sin(phi), 0);
        // The numbers are multiples of s. A small tick is 0.6 long and 1.2 wide; a pier sits on
        // the line itself and ignores the side; a bar is 3 long and stands 1.5 off the line. Type
        // 3 starts with a bar at the first station and puts a tick 3 long and 3 wide at the
        // second.
        if (type == 0)
            AddWallTick(st.point, st.point + u * (0.6 * s), height, 1.2 * s, ids);
        else if (type == 1)
            AddWallPier(st.point, height, 3 * s, st.angle, ids);
        else if (type == 2 || n % 2 == 0)
            AddWallBar(st.point, height, 3 * s, 1.5 * s, u, st.angle, ids);
        else
            AddWallTick(st.point, st.point + u * (3 * s), height, 3 * s, ids);
    }
    CWqData record;
    record.int1 = type;
    record.int2 = side;
    // Copied before the wall line joins ids. The recorded elements are erased at the next build,
    // so a record that listed the line would take the wall along with them.
    record.ids = ids;
    record.SetTo(wallId);
    ids.append(wallId);
    makegroup(ids);
}

void DrawWall(double height, int type, int selectExisting)
{
    AcDbObjectId id;
    if (selectExisting) {
        if (SelectEnt(id, _T("\n选择多段线:"), _T(""), _T("")) != RTNORM) return;
        // Only a lightweight polyline can carry a wall; anything else is left as it is.
        AcDbObjectPointer<AcDbPolyline> line(id, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk) return;
    } else {
        DrawD(id, 0);
        if (id.isNull()) return;
    }
    // Only a line drawn for this wall is removed on failure; a picked one was in the drawing
    // before and stays.
    const auto dropDrawn = [&] {
        if (!selectExisting) DeleteEnt(id);
    };
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(id, points, bulges);
    if (points.length() < 2) {
        dropDrawn();
        return;
    }
    // Highlighted while the user picks the side, so each way out below has to undo it.
    dist_ent_highlight(id);
    ads_point pt;
    int side = 0;
    if (acedGetPoint(nullptr, _T("\n指定墙垛位置:"), pt) != RTNORM ||
        !JudgePtWithPline(id, AcGePoint3d(pt[0], pt[1], pt[2]), side)) {
        dist_ent_unhighlight(id);
        dropDrawn();
        return;
    }
    BuildWall(height, type, id, side);
    dist_ent_unhighlight(id);
}
