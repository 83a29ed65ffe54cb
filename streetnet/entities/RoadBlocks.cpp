/*
 * Places rows of scaled blocks beside a road by way of temporary polylines. PlaceBlocksAlongRoad
 * copies the two edge lines out of the open road, shifts each outwards with OffsetVertexList,
 * draws them, hands them to InsertBlocksAlongCurve and then deletes them.
 */
#include "streetnet/entities/RoadBlocks.h"

#include <cmath>

#include "base/block/BlockInfo.h"
#include "base/block/BlockRefs.h"
#include "base/curve/PointGeometry.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbExtents.h"
#include "db/AcDbOpen.h"
#include "streetnet/entities/RoadOutlines.h"
#include "streetnet/entities/Zph_Road.h"

namespace {

// A zero vector comes back as it is, so a segment of no length causes no division by zero and gets
// no offset.
AcGeVector3d Unit(const AcGeVector3d& v)
{
    const double l = v.length();
    return l > 0.0 ? v / l : v;
}

}  // namespace

void OffsetVertexList(AcGePoint3dArray& points, AcGeDoubleArray& bulges, int toLeft, double distance)
{
    const int n = points.length();
    if (n < 2) return;
    AcGePoint3dArray out;
    AcGeDoubleArray outBulges;
    for (int i = 0; i + 1 < n; ++i) {
        const AcGePoint3d a = points[i], b = points[i + 1];
        const double bulge = i < bulges.length() ? bulges[i] : 0.0;
        const bool last = i + 2 == n;
        if (std::fabs(bulge) < 1e-5) {
            const AcGeVector3d along = Unit(b - a);
            // A quarter turn counter-clockwise gives the left normal: from (0,0) to (10,0) it is
            // (0,1), so a distance of 2 starts the segment at (0,2), or at (0,-2) to the right.
            AcGeVector3d normal(-along.y, along.x, 0.0);
            if (!toLeft) normal = -normal;
            out.append(a + normal * distance);
            outBulges.append(0.0);
            if (last) {
                out.append(b + normal * distance);
                outBulges.append(0.0);
            }
            continue;
        }
        AcGePoint3d centre;
        GetArcCenter(a, b, bulge, centre);
        // A positive bulge runs counter-clockwise with its centre on the left, so left means
        // towards the centre; for a negative one left means away from it. An arc from (1,0) to
        // (0,1) about the origin, moved 0.25 to the left, starts at (0.75,0).
        AcGeVector3d da = bulge > 0 ? centre - a : a - centre, db = bulge > 0 ? centre - b : b - centre;
        if (!toLeft) {
            da = -da;
            db = -db;
        }
        const AcGePoint3d a2 = a + Unit(da) * distance, b2 = b + Unit(db) * distance;
        double newBulge = 0.0;
        GetBulge(a2, b2, centre, bulge < 0 ? 1 : 0, newBulge);
        out.append(a2);
        outBulges.append(newBulge);
        if (last) {
            out.append(b2);
            outBulges.append(0.0);
        }
    }
    points = out;
    bulges = outBulges;
}

AcDbObjectIdArray InsertBlocksAlongCurve(AcDbObjectId curveId, AcDbObjectId blockId, double spacing, double scale,
                                         double rotation)
{
    // A spacing of zero or less would never leave the curve's start.
    if (!(spacing > 0.0)) return AcDbObjectIdArray();
    return InsertBlockRefByCurve(curveId, blockId, spacing, scale, rotation);
}

int PlaceBlocksAlongRoad(AcDbObjectId roadId, AcDbObjectId blockId, double spacing, double distance, double diameter,
                         double rotation)
{
    if (blockId.isNull() || !(spacing > 0.0)) return 0;
    AcGePoint3d base;
    AcDbExtents extents;
    dist_blkrcd_getSize(blockId, base, extents);
    const double width = extents.maxPoint().x - extents.minPoint().x;
    // Refuses a block without extent before the division below. A block 2 wide and a diameter of 3
    // give a scale of 1.5.
    if (!(width > 0.0) || !std::isfinite(width)) return 0;
    const double scale = diameter / width;
    AcGePoint3dArray rows[2];
    AcGeDoubleArray bulges[2];
    {
        // The inner block closes the road before anything is drawn into the database.
        AcDbObjectPointer<Zph_Road> road(roadId, AcDb::kForRead);
        if (road.openStatus() != Acad::eOk) return 1;
        AppendCachedEdgeWithCorners(road.object(), 3, rows[0], bulges[0], 1);
        AppendCachedEdgeWithCorners(road.object(), 5, rows[1], bulges[1], 1);
    }
    AcDbObjectId lines[2];
    for (int side = 0; side < 2; ++side) {
        if (rows[side].length() < 2) continue;
        // Edge 3 moves left and edge 5 right, which is away from the carriageway on both sides.
        OffsetVertexList(rows[side], bulges[side], side == 0 ? 1 : 0, distance);
        DrawPolyline(rows[side], bulges[side], lines[side]);
    }
    for (const AcDbObjectId& line : lines)
        if (!line.isNull()) InsertBlocksAlongCurve(line, blockId, spacing, scale, rotation);
    for (const AcDbObjectId& line : lines)
        if (!line.isNull()) DeleteEnt(line);
    return 1;
}
