/*
 * Redraws a boundary as a chain of small random arcs. The boundary's segments are walked twice:
 * once to add up their lengths and test the point count against the bound, then again to sample
 * points and draw a bulge for each. Nothing reaches the drawing until the last call, so an early
 * return leaves outlineId as the caller passed it.
 */
#include "green/plan/ShrubOutline.h"

#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "green/core/StepBounds.h"
#include "sys/Crt.h"

namespace {

// The boundary's segment from vertex i as a polyline of its own, and its length (0 when it has none).
double Segment(const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges, int i, AcDbPolyline& segment)
{
    // The polyline must arrive empty, since the two vertices go in at indexes 0 and 1.
    segment.addVertexAt(0, AcGePoint2d(vertices[i].x, vertices[i].y), bulges[i]);
    segment.addVertexAt(1, AcGePoint2d(vertices[i + 1].x, vertices[i + 1].y));
    double endParam = 0.0, length = 0.0;
    if (segment.getEndParam(endParam) != Acad::eOk || segment.getDistAtParam(endParam, length) != Acad::eOk ||
        !(length > 0.0))
        return 0.0;
    return length;
}

}  // namespace

void BuildShrubOutline(AcDbObjectId boundaryId, double spacing, AcDbObjectId& outlineId)
{
    AcGePoint3dArray vertices;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(boundaryId, vertices, bulges);
    // The sampling would never end without a spacing.
    if (vertices.length() < 3 || !(spacing > 0.0)) return;
    double total = 0.0;
    for (int i = 0; i + 1 < vertices.length(); ++i) {
        AcDbPolyline segment;
        total += Segment(vertices, bulges, i, segment);
    }
    CString refusal;
    if (!WithinPlacementBound(StepsAlong(total, spacing), _T("插补间距"), spacing, refusal)) {
        acutPrintf(_T("\n%s"), refusal.GetString());
        return;
    }
    AcGePoint3dArray points;
    AcGeDoubleArray pointBulges;
    for (int i = 0; i + 1 < vertices.length(); ++i) {
        AcDbPolyline segment;
        const double length = Segment(vertices, bulges, i, segment);
        if (!(length > 0.0)) continue;
        // Sampling restarts at every segment, so the boundary's corners are kept. The segment's
        // end is left to the next segment's start.
        for (double s = 0.0; s < length; s += spacing) {
            AcGePoint3d p;
            if (segment.getPointAtDist(s, p) != Acad::eOk) continue;
            const int r = hostsys::crtRand();
            // One random number sets both size and side: 7 gives 0.2, 8 gives -0.3, and a multiple
            // of 5 gives a straight piece.
            const double b = (r % 5) * 0.1;
            points.append(p);
            pointBulges.append(r % 2 == 0 ? -b : b);
        }
        // The piece from the last sample to the next corner may be much shorter than the spacing,
        // so it is drawn straight.
        if (!pointBulges.isEmpty()) pointBulges.last() = 0.0;
    }
    if (points.isEmpty()) return;
    points.append(points.first());
    pointBulges.append(0.0);
    DrawPolyline(points, pointBulges, outlineId);
}
