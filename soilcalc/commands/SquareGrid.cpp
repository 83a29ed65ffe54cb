/*
 * Probes a region's outline with horizontal and vertical lines, keeps the pieces between paired
 * crossings as LINEs, and places corner points from the outline and those pieces. DrawSquareGrid
 * drives the steps: outline and input are checked first, rows and columns are drawn next, and the
 * corners then read the drawn lines back by id. Records written last tie the lines, the corners
 * and the grid range to the region, so the ids must exist by then.
 */
#include "soilcalc/commands/SquareGrid.h"

#include <cmath>
#include <unordered_map>

#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "soilcalc/core/EarthworkGeometry.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/PolygonGrid.h"
#include "soilcalc/regions/Regions.h"

void IntersectWithEntity(AcDbLine* pLine, AcDbObjectId entityId, AcGePoint3dArray& points)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, entityId, AcDb::kForRead) != Acad::eOk) return;
    pLine->intersectWith(pEnt, AcDb::kExtendThis, points);
    pEnt->close();
}

namespace {

void DrawSegments(const AcGePoint3dArray& crossings, bool alongX, AcDbObjectIdArray& ids)
{
    AcArray<AcGePoint3d> starts, ends;
    PairCrossings(crossings, alongX, starts, ends);
    for (int i = 0; i < starts.length(); ++i) {
        AcDbLine* pLine = new AcDbLine(starts[i], ends[i]);
        pLine->setDatabaseDefaults();
        AcDbObjectId id;
        // Once added, the line belongs to the database and must not be deleted here; one that was
        // not added has no other owner.
        if (AddEntToDb(pLine, id))
            ids.append(id);
        else
            delete pLine;
    }
}

// The regions and their choice by number or pick; 0 when nothing was chosen.
int ChooseGridRegion(AcDbObjectId& id)
{
    AcDbObjectIdArray ids;
    AcArray<int> numbers;
    CollectRegions(ids, numbers);
    if (numbers.isEmpty()) {
        acutPrintf(_T("\n请先绘制土方区域"));
        return 0;
    }
    return ChooseRegion(ids, numbers, _T("\n选择土方区域:"), false, id);
}

// A row or column at every value from start while below end, with the progress
// meter.
template <class Draw>
void DrawPass(const ACHAR* message, double start, double end, double w, Draw draw)
{
    acutPrintf(message);
    acedSetStatusBarProgressMeter(message, 0, 100);
    // Lines at start + i·w: the count is bounded by the caller, and a spacing lost against the coordinates
    // cannot hold the pass.
    const double count = std::ceil((end - start) / w);
    // The end is exclusive: from 0 to 50 by 20, count is ceil(2.5) = 3 and the lines stand at 0,
    // 20 and 40; an end of 60 gives the same three. The check against end catches a quotient that
    // was rounded up.
    for (double i = 0; i < count; ++i) {
        const double value = start + i * w;
        if (!(value < end)) break;
        acedSetStatusBarProgressMeterPos(static_cast<int>(100 * (value - start) / (end - start)));
        draw(value);
    }
    acedRestoreStatusBar();
}

// Points equal within the host's tolerance, found through a hash of their
// rounded coordinates.
class PointSet {
public:
    // Equal points can fall on either side of a key step: 0.9999999999 has key 999999 and 1.0 has
    // 1000000. So the nine cells around the point are searched, which suffices while the tolerance
    // stays below the step of 1e-6.
    bool contains(const AcGePoint3d& p) const
    {
        const long long kx = key(p.x), ky = key(p.y);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                auto range = m_points.equal_range(combine(kx + dx, ky + dy));
                // Different cells can share one hash, so the points themselves decide. The key
                // leaves z out, but isEqualTo compares it: points one above the other count as
                // different.
                for (auto it = range.first; it != range.second; ++it)
                    if (it->second.isEqualTo(p)) return true;
            }
        return false;
    }
    void add(const AcGePoint3d& p) { m_points.emplace(combine(key(p.x), key(p.y)), p); }

private:
    static long long key(double v) { return static_cast<long long>(std::floor(v * 1e6)); }
    static long long combine(long long a, long long b) { return a * 1000003LL ^ b; }
    std::unordered_multimap<long long, AcGePoint3d> m_points;
};

struct Segment {
    AcGePoint3d start, end;
};

bool ReadLine(AcDbObjectId id, Segment& segment)
{
    AcDbLine* pLine = nullptr;
    if (acdbOpenObject(pLine, id, AcDb::kForRead) != Acad::eOk) return false;
    segment = {pLine->startPoint(), pLine->endPoint()};
    pLine->close();
    return true;
}

// The one meeting point of two segments (not extended); false when parallel or
// apart.
bool MeetOnce(const Segment& a, const Segment& b, AcGePoint3d& at)
{
    // Solves a.start + t·da = b.start + u·db with cross products. For a from (0,0) to (10,0) and b
    // from (4,-3) to (4,7), cross is 100, w is (4,-3), t = 40/100 = 0.4 and u = 30/100 = 0.3, so
    // they meet at (4,0).
    const AcGeVector2d da(a.end.x - a.start.x, a.end.y - a.start.y), db(b.end.x - b.start.x, b.end.y - b.start.y);
    const double cross = da.crossProduct(db);
    // Scaled by both lengths, the limit bears on the sine of the angle and not on the segments'
    // size. A segment of length 0 gives 0 <= 0 and returns here, before the division.
    if (std::fabs(cross) <= 1e-12 * da.length() * db.length()) return false;
    const AcGeVector2d w(b.start.x - a.start.x, b.start.y - a.start.y);
    const double t = w.crossProduct(db) / cross, u = w.crossProduct(da) / cross;
    const double eps = 1e-10;
    // eps is a fraction of the segment's length: a line ending exactly on the other still meets it
    // when rounding puts t or u just past 0 or 1.
    if (t < -eps || t > 1 + eps || u < -eps || u > 1 + eps) return false;
    at = AcGePoint3d(a.start.x + da.x * t, a.start.y + da.y * t, a.start.z);
    return true;
}

}  // namespace

void DrawRowSegments(const AcGePoint3dArray& crossings, AcDbObjectIdArray& ids) { DrawSegments(crossings, true, ids); }

void DrawColumnSegments(const AcGePoint3dArray& crossings, AcDbObjectIdArray& ids)
{
    DrawSegments(crossings, false, ids);
}

void CreateGridCorners(const AcDbObjectIdArray& rowIds, const AcDbObjectIdArray& columnIds,
                       const AcGePoint3dArray& outlineVertices, int number, AcDbObjectIdArray& cornerIds)
{
    CLayer layer(_T("土方"), _T("土方区标高点"), 1);
    AcGePoint3dArray points;
    AcArray<int> types;
    PointSet seen;
    auto append = [&](const AcGePoint3d& p, int type) {
        points.append(p);
        types.append(type);
        seen.add(p);
    };
    auto appendEnd = [&](const AcGePoint3d& p) {
        if (!seen.contains(p)) append(p, kCornerLineEnd);
    };
    // The vertices go in first, so that a line end on a vertex is dropped and the vertex keeps its
    // type.
    for (int i = 0; i < outlineVertices.length(); ++i) append(outlineVertices[i], kCornerVertex);
    AcArray<Segment> columns;
    for (int i = 0; i < columnIds.length(); ++i) {
        Segment s;
        if (ReadLine(columnIds[i], s)) columns.append(s);
    }
    for (int r = 0; r < rowIds.length(); ++r) {
        Segment row;
        if (!ReadLine(rowIds[r], row)) continue;
        for (int c = 0; c < columns.length(); ++c) {
            AcGePoint3d at;
            if (MeetOnce(row, columns[c], at)) append(at, kCornerCrossing);
            // Offered again at every row; the set lets each end through once.
            appendEnd(columns[c].start);
            appendEnd(columns[c].end);
        }
        appendEnd(row.start);
        appendEnd(row.end);
    }
    for (int i = 0; i < points.length(); ++i) {
        AcDbPoint* pPoint = new AcDbPoint(points[i]);
        pPoint->setDatabaseDefaults();
        pPoint->setColorIndex(2);
        AcDbObjectId id;
        // A point without an id can carry no record, so it is freed and left out of the corner
        // list.
        if (!AddEntToDb(pPoint, id)) {
            delete pPoint;
            continue;
        }
        cornerIds.append(id);
        CTfJdDict corner;
        corner.number = number;
        corner.SetTo(id);
        CTfJdDict2 type;
        type.value = types[i];
        type.SetTo(id);
    }
}

void DrawSquareGrid()
{
    AcDbObjectId outline;
    if (!ChooseGridRegion(outline)) return;
    CTfqy region;
    region.GetFrom(outline);
    AcGePoint3dArray vertices;
    AcGeDoubleArray bulges;
    {
        AcDbPolyline* pPline = nullptr;
        if (acdbOpenObject(pPline, outline, AcDb::kForRead) != Acad::eOk) return;
        GetEntVertPntsAndBlgs(pPline, vertices, bulges);
        pPline->close();
    }
    const int n = vertices.length();
    // The vertex list must repeat its first point at the end, within 0.0001; the repeat is taken
    // off again below, or that vertex would get two corner points.
    if (n < 3 || vertices[n - 1].distanceTo(vertices[0]) > 0.0001) return;

    ads_point picked;
    AcGePoint3d base(0, 0, 0);
    int rc = acedGetPoint(nullptr, _T("\n指定土方网格基点(0,0,0):"), picked);
    if (rc == RTNORM)
        base = AcGePoint3d(picked[X], picked[Y], picked[Z]);
    else if (rc != RTNONE)
        return;
    double w = 20;
    // A spacing of 0 or less would never end the grid loops: the host refuses it
    // and asks again.
    acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
    rc = acedGetReal(_T("\n输入网格间距(20):"), &w);
    if (rc == RTNONE)
        w = 20;
    else if (rc != RTNORM)
        return;

    AcGePoint3d maxPoint, minPoint;
    if (!GetEntExt(outline, maxPoint, minPoint)) return;
    double x0, x1, y0, y1;
    SquareGridRange(base.x, minPoint.x, maxPoint.x, w, x0, x1);
    SquareGridRange(base.y, minPoint.y, maxPoint.y, w, y0, y1);
    const double cells = std::ceil((x1 - x0) / w) * std::ceil((y1 - y0) / w);
    // Checked before anything is drawn; a range of 100 by 60 at spacing 20 makes 5 × 3 = 15 cells.
    // Written as a negated <=, the test also refuses a count that is not a number.
    if (!(cells <= kMaxGridCells)) {
        acutPrintf(_T("\n网格间距%g在此区域内需%.0f个网格,超过上限%d个"), w, cells, kMaxGridCells);
        return;
    }

    AcDbObjectIdArray rowIds, columnIds;
    DrawPass(_T("\n正在进行竖向网格绘制..."), y0, y1, w, [&](double y) {
        // One unit long, the probe only gives the row's height and direction, as the intersection
        // extends it. It lives on the stack and never enters the database.
        AcDbLine probe(AcGePoint3d(base.x, y, 0), AcGePoint3d(base.x + 1, y, 0));
        AcGePoint3dArray crossings;
        IntersectWithEntity(&probe, outline, crossings);
        DrawRowSegments(crossings, rowIds);
    });
    DrawPass(_T("\n正在进行横向网格绘制..."), x0, x1, w, [&](double x) {
        AcDbLine probe(AcGePoint3d(x, base.y, 0), AcGePoint3d(x, base.y + 1, 0));
        AcGePoint3dArray crossings;
        IntersectWithEntity(&probe, outline, crossings);
        DrawColumnSegments(crossings, columnIds);
    });

    AcGePoint3dArray corners(vertices);
    corners.removeLast();
    AcDbObjectIdArray cornerIds;
    CreateGridCorners(rowIds, columnIds, corners, region.number, cornerIds);

    for (const AcDbObjectIdArray* lines : {&columnIds, &rowIds})
        for (int i = 0; i < lines->length(); ++i) {
            CTfBjXDict line;
            line.value = region.number;
            line.SetTo((*lines)[i]);
        }
    CTfqyDict1 range;
    range.number = region.number;
    range.spacing = w;
    // The range of the grid lines, not the outline's own extents, which minPoint and maxPoint
    // hold.
    range.xMin = x0;
    range.yMin = y0;
    range.xMax = x1;
    range.yMax = y1;
    range.SetTo(outline);
    CQuYuJdDict cornerList;
    cornerList.ids = cornerIds;
    cornerList.SetTo(outline);
}
