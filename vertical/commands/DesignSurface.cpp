/*
 * Gathers the design surface points and gives heights on them; the overload for a single query
 * builds its own triangulation and passes it to the one that takes it ready made.
 */
#include "vertical/commands/DesignSurface.h"

#include "base/select/DesignSurfacePoints.h"
#include "base/terrain/CMyTin.h"
#include "base/terrain/SpotHeights.h"

int GetDesignSurfacePoints(AcGePoint3dArray& points)
{
    return CollectDesignSurfacePoints(points, ContourEnds::kSkipFailures);
}

void HeightOnSurface(const AcGePoint3dArray& points, AcGePoint3d& point)
{
    CMyTin tin(points);
    tin.Create();
    point.z = HeightOnSurface(tin, points, point);
}

double HeightOnSurface(const CMyTin& tin, const AcGePoint3dArray& points, AcGePoint3d point)
{
    // A negative result means the triangles gave no height, so the spots supply it.
    if (tin.Interpolate(point) < 0) {
        AcGePoint3dArray copy(points);
        GetPtHeightByArr(copy, point);
    }
    return point.z;
}
