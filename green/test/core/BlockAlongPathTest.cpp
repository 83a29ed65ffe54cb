// Blocks along paths on base's session: the direction of a bulged path at distances on straight and arc
// segments, beyond its end and at a vertex; a reference appended with its scale and rotation, and read back.
#include <gtest/gtest.h>

#include <cmath>

#include "base/entity/EntityOps.h"
#include "base/testing/BaseSession.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "ge/AcGeConstants.h"
#include "green/core/BlockAlongPath.h"
#include "testsupport/DbFixture.h"

namespace {

using BlockAlongPath = BaseSession;

struct DirectionCase {
    double arcBulge;  // of the segment from (10, 0) to (10, 10)
    AcGePoint3d point;
    double distance;
    double angle;
};

TEST(DirectionAtDistance, StraightSegmentsTheirDirectionArcsTheirTangentAtThePoint)
{
    // Up from (10, -10) to (10, 0), then a half circle about (10, 5) to (10, 10).
    const AcGePoint3dArray vertices = {AcGePoint3d(10, -10, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0)};
    const DirectionCase cases[] = {
        {1.0, AcGePoint3d(10, -5, 0), 5.0, AcGe::kPi / 2},      // on the straight segment
        {1.0, AcGePoint3d(10, -10, 0), -1.0, AcGe::kPi / 2},    // before the start: the first segment
        {1.0, AcGePoint3d(10, 0, 0), 10.0, 0.0},                // at the vertex: the segment after it
        {1.0, AcGePoint3d(15, 5, 0), 17.8, AcGe::kPi / 2},      // counter-clockwise arc
        {1.0, AcGePoint3d(10, 10, 0), 100.0, AcGe::kPi},        // beyond the end: the last segment
        {-1.0, AcGePoint3d(5, 5, 0), 17.8, AcGe::kPi / 2},      // clockwise arc
        {0.00005, AcGePoint3d(10, 5, 0), 15.0, AcGe::kPi / 2},  // so small a bulge is straight
    };
    for (const DirectionCase& c : cases) {
        const AcGeDoubleArray bulges = {0.0, c.arcBulge, 0.0};
        const AcGeDoubleArray distances = {0.0, 10.0, 10.0 + 5 * AcGe::kPi};
        double angle = -1;
        ASSERT_EQ(1, DirectionAtDistance(c.point, vertices, bulges, distances, c.distance, angle));
        EXPECT_NEAR(0.0, std::remainder(c.angle - angle, 2 * AcGe::kPi), 1e-9) << c.arcBulge << " at " << c.distance;
    }
    double angle = -1;
    EXPECT_EQ(0, DirectionAtDistance(AcGePoint3d::kOrigin, {AcGePoint3d::kOrigin}, {0.0}, {0.0}, 0.0, angle));
    EXPECT_EQ(-1, angle);
}

TEST_F(BlockAlongPath, ReferenceAppendedWithItsScaleAndRotationAndReadBack)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const AcDbObjectId block = AddBlock(db, L"T", {new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 1.0)});
    AcDbObjectId refId;
    ASSERT_EQ(1, InsertScaledRotatedBlock(block, AcGePoint3d(3, 4, 0), AcGeScale3d(2, 3, 1), 0.5, refId));
    {
        AcDbObjectPointer<AcDbBlockReference> reference(refId, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, reference.openStatus());
        EXPECT_EQ(2.0, reference->scaleFactors().sx);
        EXPECT_EQ(3.0, reference->scaleFactors().sy);
        EXPECT_EQ(0.5, reference->rotation());
        EXPECT_EQ(db->currentSpaceId(), reference->ownerId());
    }
    AcGePoint3d position;
    AcDbObjectId blockId;
    ASSERT_EQ(1, GetReferencePlacement(refId, position, blockId));
    EXPECT_EQ(AcGePoint3d(3, 4, 0), position);
    EXPECT_EQ(block, blockId);
    EXPECT_EQ(0, GetReferencePlacement(AcDbObjectId(), position, blockId));
    AcDbObjectId circle;
    ASSERT_EQ(1, AddEntToDb(new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 1.0), circle));
    EXPECT_EQ(0, GetReferencePlacement(circle, position, blockId));
}

}  // namespace
