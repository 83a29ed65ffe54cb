/*
 * Lays garden paths in two ways that share no state: blocks repeated along an existing polyline,
 * or tread lines drawn across one segment at a time. Block laying first gathers the polyline's
 * vertices, bulges and distances, then checks the step and the block count, and only after that
 * adds to the drawing. The tread functions rebuild a segment as a temporary two-vertex polyline,
 * so arcs are measured along the curve. StepLineCount and DrawStepLines must keep the same flight
 * spacing, or the count no longer bounds what is drawn.
 */
#include "green/plan/PavedPaths.h"

#include <algorithm>
#include <cmath>

#include "base/curve/PointGeometry.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGeMatrix3d.h"
#include "ed/acedads.h"
#include "green/core/BlockAlongPath.h"
#include "green/core/StepBounds.h"

bool LayBlocksAlongPath(AcDbObjectId blockId, AcDbObjectId polylineId, double width, double spacing, int mode)
{
    const double step = width + spacing;
    AcGePoint3dArray vertices;
    AcGeDoubleArray bulges, distances;
    AcDbObjectPointer<AcDbPolyline> path(polylineId, AcDb::kForRead);
    if (path.openStatus() != Acad::eOk) return false;
    for (unsigned int i = 0; i < path->numVerts(); ++i) {
        AcGePoint2d p;
        double bulge = 0, distance = 0;
        path->getPointAt(i, p);
        path->getBulgeAt(i, bulge);
        path->getDistAtParam(double(i), distance);
        vertices.append(AcGePoint3d(p.x, p.y, 0));
        bulges.append(bulge);
        distances.append(distance);
    }
    if (path->isClosed() && !vertices.isEmpty()) {
        vertices.append(vertices[0]);
        bulges.append(bulges[0]);
        distances.append(distances[0]);
    }
    double endParam = 0, length = 0;
    path->getEndParam(endParam);
    path->getDistAtParam(endParam, length);
    // A width of 500 gives gravel the factors 50, 40 and 50. Any mode other than kGravelPath takes
    // the uniform scale.
    const AcGeScale3d scale =
        mode == kGravelPath ? AcGeScale3d(0.1 * width, 0.08 * width, 0.1 * width) : AcGeScale3d(width, width, width);
    // A step that does not advance would never reach the end.
    if (!(step > 0)) return false;
    CString refusal;
    // Checked before the first insertion, so a refusal leaves no partly laid path behind.
    if (!WithinPlacementBound(StepsAlong(length, step), _T("宽度与间距之和"), step, refusal)) {
        acutPrintf(_T("\n%s"), refusal.GetString());
        return false;
    }
    // The end itself gets no block, so a closed path does not get a second one on its start. A
    // length of 10 with a step of 2.5 gives blocks at 0, 2.5, 5 and 7.5.
    for (double d = 0; d < length; d += step) {
        AcGePoint3d p;
        if (path->getPointAtDist(d, p) != Acad::eOk) continue;
        double angle = 0;
        DirectionAtDistance(p, vertices, bulges, distances, d, angle);
        AcDbObjectId reference;
        InsertScaledRotatedBlock(blockId, p, scale, angle, reference);
    }
    return true;
}

double StepLineCount(const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges, double roadWidth,
                     double treadWidth, int treads, double landing)
{
    const double advance = (treads - 1) * treadWidth + landing;
    double count = 0;
    for (int i = 0; i + 1 < vertices.length(); ++i) {
        AcDbPolyline segment;
        segment.addVertexAt(0, AcGePoint2d(vertices[i].x, vertices[i].y), bulges[i]);
        segment.addVertexAt(1, AcGePoint2d(vertices[i + 1].x, vertices[i + 1].y));
        double length = 0;
        segment.getDistAtParam(1.0, length);
        // DrawStepLines starts half a road width into the segment, so only the rest can hold
        // flights.
        const double rest = length - roadWidth / 2;
        if (!(rest > 0)) continue;
        // Each flight draws its treads up to the segment's end.
        count += (StepsAlong(rest, advance) + 1) * std::min(double(treads), StepsAlong(rest, treadWidth) + 1);
    }
    return count;
}

void DrawStepLines(const AcGePoint3d& p0, const AcGePoint3d& p1, double bulge, double roadWidth, double treadWidth,
                   int treads, double landing, AcDbObjectIdArray& ids)
{
    AcDbPolyline segment;
    segment.addVertexAt(0, AcGePoint2d(p0.x, p0.y), bulge);
    segment.addVertexAt(1, AcGePoint2d(p1.x, p1.y));
    double length = 0;
    segment.getDistAtParam(1.0, length);
    const bool arc = std::fabs(bulge) > 0.0001;
    AcGePoint3d centre;
    if (arc) GetArcCenter(p0, p1, bulge, centre);
    const AcGeVector3d along = p1 - p0;
    if (along.length() == 0) return;
    const AcGeVector3d u = AcGeVector3d(-along.y, along.x, 0).normal();
    const double half = roadWidth / 2, advance = (treads - 1) * treadWidth + landing;
    // Without a positive advance the flight loop below would never reach the end.
    if (half >= length || treads < 1 || !(advance > 0)) return;
    // For length 11, road width 2, three treads 1 apart and landing 2, advance is 4 and flights
    // start at 1, 5 and 9.
    for (double d = half; d < length; d += advance)
        for (int k = 0; k < treads; ++k) {
            const double at = d + k * treadWidth;
            AcGePoint3d q;
            if (at > length || segment.getPointAtDist(at, q) != Acad::eOk) break;
            // On an arc the tread follows the radius through its point, so it stays square to the
            // curve; a straight segment uses one normal throughout.
            const AcGeVector3d v = arc ? (q - centre).normal() : u;
            AddLineToList(q - v * half, q + v * half, ids);
        }
}

void AddLineToList(const AcGePoint3d& a, const AcGePoint3d& b, AcDbObjectIdArray& ids)
{
    auto* line = new AcDbLine(a, b);
    line->setDatabaseDefaults();
    AcDbObjectId id;
    // Once added, the line belongs to the database; only a failed add leaves it to be deleted
    // here.
    if (AddEntToDb(line, id))
        ids.append(id);
    else
        delete line;
}
