// Gate openings cut into walls.
#include <cmath>

#include "base/curve/PointGeometry.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/record/XDictRecords.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "building/site/Walls.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbGroup.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "ge/AcGeMatrix3d.h"
#include "sys/Crt.h"

namespace {

// The bulge of the part from `from` to `to` of segment k's arc; 0 for a straight segment.
double PartialBulge(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, int k, AcGePoint3d from,
                    AcGePoint3d to)
{
    // Below this bulge the segment counts as straight, which also avoids looking for the centre of
    // an almost infinite circle.
    if (std::fabs(bulges[k]) < 1e-4) return 0;
    AcGePoint3d centre;
    GetArcCenter(points[k], points[k + 1], bulges[k], centre);
    double bulge = 0;
    // The flag passes on the arc's direction, 1 for a negative, clockwise bulge, so that the part
    // bends the same way as the whole.
    GetBulge(from, to, centre, bulges[k] < 0 ? 1 : 0, bulge);
    return bulge;
}

// Draws the post along y, centred on p, and then turns it by the wall's direction, so it stands
// across the wall. With s = 1 it is 3 long and 1.5 wide.
void AddGatePost(AcGePoint3d p, double angle, double s, double elevation, double thickness)
{
    AcDbPolyline* pPost = new AcDbPolyline();
    pPost->setDatabaseDefaults();
    pPost->addVertexAt(0, AcGePoint2d(p.x, p.y - 1.5 * s));
    pPost->addVertexAt(1, AcGePoint2d(p.x, p.y + 1.5 * s));
    pPost->setConstantWidth(1.5 * s);
    pPost->setElevation(elevation);
    pPost->setThickness(thickness);
    pPost->transformBy(AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, AcGePoint3d(p.x, p.y, elevation)));
    AcDbObjectId id;
    if (!AddEntToDb(pPost, id)) delete pPost;
}

// The groups that hold the entity.
AcDbObjectIdArray GroupsOf(AcDbObjectId member)
{
    AcDbObjectIdArray groups;
    AcDbDictionary* pGroups = nullptr;
    if (acdbHostApplicationServices()->workingDatabase()->getGroupDictionary(pGroups, AcDb::kForRead) != Acad::eOk)
        return groups;
    AcDbDictionaryIterator* pIter = pGroups->newIterator();
    for (; !pIter->done(); pIter->next()) {
        AcDbObjectPointer<AcDbGroup> group(pIter->objectId(), AcDb::kForRead);
        if (group.openStatus() == Acad::eOk && group->has(member)) groups.append(pIter->objectId());
    }
    delete pIter;
    pGroups->close();
    return groups;
}

// Meant for after the members are erased: a group that still holds something else is kept.
void EraseEmptyGroups(const AcDbObjectIdArray& groups)
{
    for (int i = 0; i < groups.length(); ++i) {
        AcDbObjectPointer<AcDbGroup> group(groups[i], AcDb::kForWrite);
        if (group.openStatus() == Acad::eOk && group->numEntities() == 0) group->erase();
    }
}

}  // namespace

// Cuts by distance along the line and leaves the line itself as it is; the caller erases it. Both
// points must lie on the line, or their parameters cannot be found and the answer is 0. Success is
// read from ids, so ids has to come in empty.
int CutPolylineGap(AcDbObjectId lineId, AcGePoint3d a, AcGePoint3d b, AcDbObjectIdArray& ids)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(lineId, points, bulges);
    const int n = points.length();
    if (n < 2) return 0;
    double dA = 0, dB = 0;
    std::vector<double> dist(static_cast<size_t>(n), 0.0);
    {
        AcDbObjectPointer<AcDbPolyline> line(lineId, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk) return 0;
        double param = 0;
        if (line->getParamAtPoint(a, param) != Acad::eOk || line->getDistAtParam(param, dA) != Acad::eOk ||
            line->getParamAtPoint(b, param) != Acad::eOk || line->getDistAtParam(param, dB) != Acad::eOk)
            return 0;
        for (int i = 0; i < n; ++i) {
            if (i < static_cast<int>(line->numVerts())) line->getDistAtParam(double(i), dist[size_t(i)]);
        }
        // A closed line's list can end with its first point again, an index past the line's own
        // vertices. That entry gets the full length: a square of side 10 has the distances 0, 10,
        // 20, 30, 40.
        if (points.first().distanceTo(points.last()) < 1e-4) {
            double endParam = 0;
            line->getEndParam(endParam);
            line->getDistAtParam(endParam, dist[size_t(n - 1)]);
        }
    }
    // The segment holding distance d is the one before the first vertex farther along. With
    // vertices at 0, 100, 250 and 300, d = 120 gives segment 1. At or beyond the last vertex the
    // result is -2, and the cut is refused.
    const auto segmentOf = [&](double d) {
        for (int i = 0; i < n; ++i)
            if (dist[size_t(i)] > d) return i - 1;
        return -2;
    };
    int kA = segmentOf(dA), kB = segmentOf(dB);
    if (kA < -1 || kB < -1) return 0;
    // From here a is the cut nearer the start, whatever the order of picking; the segment indices
    // must be swapped along with the points.
    if (dA > dB) {
        std::swap(a, b);
        std::swap(kA, kB);
    }
    kA = kA < 0 ? 0 : kA;
    kB = kB < 0 ? 0 : kB;
    a.z = b.z = points[0].z;

    AcGePoint3dArray first;
    AcGeDoubleArray firstBulges;
    for (int i = 0; i <= kA; ++i) {
        first.append(points[i]);
        // The segment that holds the cut keeps only its part up to a, so its bulge has to be
        // worked out anew; the bulges before it still hold.
        firstBulges.append(i < kA ? bulges[i] : PartialBulge(points, bulges, kA, points[kA], a));
    }
    first.append(a);
    firstBulges.append(0);
    AcGePoint3dArray second;
    AcGeDoubleArray secondBulges;
    second.append(b);
    // kB + 1 is a valid index, because segmentOf returns at most n - 2. With the distances above
    // and cuts at 120 and 260, the pieces are vertices 0, 1, a and b, 3.
    secondBulges.append(PartialBulge(points, bulges, kB, b, points[kB + 1]));
    for (int i = kB + 1; i < n; ++i) {
        second.append(points[i]);
        secondBulges.append(i + 1 < n ? bulges[i] : 0);
    }
    for (const auto* piece : {&first, &second}) {
        AcDbObjectId id;
        DrawPolyline(*piece, piece == &first ? firstBulges : secondBulges, id);
        if (!id.isNull()) ids.append(id);
    }
    return ids.isEmpty() ? 0 : 1;
}

void WqKm(AcDbObjectId wallId, AcGePoint3d first, AcGePoint3d second)
{
    // Everything is checked before the wall changes: a failed opening leaves it with its elements.
    CWqData record;
    if (!record.GetFrom(wallId)) return;
    double elevation = 0, thickness = 0, angle1 = 0, angle2 = 0;
    {
        AcDbObjectPointer<AcDbPolyline> line(wallId, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk) return;
        // Picked points may lie beside the wall. CutPolylineGap needs them on it, and so does the
        // direction lookup below.
        line->getClosestPointTo(first, first);
        line->getClosestPointTo(second, second);
        // Read now because the wall is erased at the end; the thickness is the wall height handed
        // to BuildWall.
        elevation = line->elevation();
        thickness = line->thickness();
        if (!GetCurveDirAngle(first, line.object(), angle1) || !GetCurveDirAngle(second, line.object(), angle2)) {
            acutPrintf(_T("\n在函数WqKm中发现问题"));
            return;
        }
    }
    AcDbObjectIdArray pieces;
    if (!CutPolylineGap(wallId, first, second, pieces)) return;
    // The groups must be noted while the wall is still a member; after the erasing below they
    // could no longer be found through it.
    const AcDbObjectIdArray groups = GroupsOf(wallId);
    dist_ent_del(record.ids);
    const double s = _ttof(g_Optbook.drawScale);
    AddGatePost(first, angle1, s, elevation, thickness);
    AddGatePost(second, angle2, s, elevation, thickness);
    // The pieces are new lines without a record, so BuildWall gives each its own elements, record
    // and group, with the old type and side.
    for (int i = 0; i < pieces.length(); ++i) BuildWall(thickness, record.int1, pieces[i], record.int2);
    DeleteEnt(wallId);
    EraseEmptyGroups(groups);
}

void DrawWallOpening()
{
    AcDbObjectId id;
    if (SelectEnt(id, _T("\n选择围墙线:"), _T(""), _T("")) < 0) return;
    CWqData record;
    if (!record.GetFrom(id)) {
        acutPrintf(_T("\n选择的不是围墙实体"));
        return;
    }
    resbuf saved;
    acedGetVar(_T("OSMODE"), &saved);
    resbuf all;
    all.restype = RTSHORT;
    all.resval.rint = 16383;
    acedSetVar(_T("OSMODE"), &all);
    ads_point p1, p2;
    // Cancelling either prompt skips the cut but still reaches the line that restores the snap
    // mode.
    if (acedGetPoint(nullptr, _T("\n指定第一点:"), p1) == RTNORM && acedGetPoint(p1, _T("\n指定第二点:"), p2) == RTNORM)
        WqKm(id, AcGePoint3d(p1[0], p1[1], p1[2]), AcGePoint3d(p2[0], p2[1], p2[2]));
    acedSetVar(_T("OSMODE"), &saved);
}
