/*
 * Supplies the pieces for setting blocks along a bulged path: a plan angle worked out from
 * vertices, bulges and cumulative distances, a new scaled and turned reference, and the placement
 * read from an existing one. The functions share no state and return 1 for success and 0 for
 * failure.
 */
#include "green/core/BlockAlongPath.h"

#include <cmath>

#include "base/curve/PointGeometry.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "ge/AcGeConstants.h"

int DirectionAtDistance(const AcGePoint3d& point, const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges,
                        const AcGeDoubleArray& distances, double distance, double& angle)
{
    const int n = vertices.length();
    if (n < 2 || bulges.length() != n || distances.length() != n) return 0;
    // The last segment is the default, which covers a distance at or past the end. With distances
    // 0, 10, 20, a distance of 10 picks the second segment because the comparison is strict.
    int end = n - 1;
    for (int i = 1; i < n; ++i)
        if (distances[i] > distance) {
            end = i;
            break;
        }
    const AcGePoint3d& start = vertices[end - 1];
    const double bulge = bulges[end - 1];
    AcGeVector3d direction = vertices[end] - start;
    // Nearly straight segments keep the chord direction, as the arc centre moves off towards
    // infinity when the bulge nears 0.
    if (std::fabs(bulge) >= 0.0001) {
        AcGePoint3d centre;
        GetArcCenter(start, vertices[end], bulge, centre);
        // The tangent is the radius turned a quarter: a positive bulge runs counterclockwise,
        // hence +90 degrees, and a negative one clockwise.
        direction = (point - centre).rotateBy(bulge > 0 ? AcGe::kPi / 2 : -AcGe::kPi / 2, AcGeVector3d::kZAxis);
    }
    angle = AcGeVector2d(direction.x, direction.y).angle();
    return 1;
}

int InsertScaledRotatedBlock(AcDbObjectId blockId, const AcGePoint3d& position, const AcGeScale3d& scale,
                             double rotation, AcDbObjectId& refId)
{
    auto* reference = new AcDbBlockReference(position, blockId);
    reference->setDatabaseDefaults();
    reference->setScaleFactors(scale);
    reference->setRotation(rotation);
    if (AddEntToDb(reference, refId)) return 1;
    delete reference;
    return 0;
}

int GetReferencePlacement(AcDbObjectId refId, AcGePoint3d& position, AcDbObjectId& blockId)
{
    if (refId.isNull()) return 0;
    AcDbObjectPointer<AcDbBlockReference> reference(refId, AcDb::kForRead);
    if (reference.openStatus() != Acad::eOk) return 0;
    position = reference->position();
    blockId = reference->blockTableRecord();
    return 1;
}
