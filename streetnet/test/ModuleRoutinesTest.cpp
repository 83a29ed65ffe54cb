// The shared routines: the frame at the nearest point of a line and an arc, the uniform (or mirrored) block
// scale, and the insertion point of a reference.
#include <gtest/gtest.h>

#include <cmath>

#include "RoadTestSupport.h"
#include "commands/ModuleRoutines.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "testsupport/DbFixture.h"

namespace {

TEST(ModuleRoutines, FrameAtTheNearestPointOfALineAndAnArc)
{
    const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    const AcDbArc arc(AcGePoint3d(0, 0, 0), 5.0, 0.0, M_PI);
    struct {
        const AcDbCurve* curve;
        AcGePoint3d from, at;
        AcGeVector3d direction, normal;
    } cases[] = {
        {&line, AcGePoint3d(3, 4, 0), AcGePoint3d(3, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0)},
        // Beyond the end the line is not extended.
        {&line, AcGePoint3d(15, -2, 0), AcGePoint3d(10, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0)},
        // Counter-clockwise at the top of the arc the direction is -X and the left points to the centre.
        {&arc, AcGePoint3d(0, 9, 0), AcGePoint3d(0, 5, 0), AcGeVector3d(-1, 0, 0), AcGeVector3d(0, -1, 0)},
    };
    for (const auto& c : cases) {
        AcGePoint3d at;
        AcGeVector3d direction, normal;
        ASSERT_EQ(ClosestPointFrame(c.curve, c.from, at, direction, normal), 1);
        EXPECT_LT(at.distanceTo(c.at), 1e-9) << at.x << "," << at.y;
        EXPECT_LT((direction - c.direction).length(), 1e-9) << direction.x << "," << direction.y;
        EXPECT_LT((normal - c.normal).length(), 1e-9) << normal.x << "," << normal.y;
    }
    AcGePoint3d at;
    AcGeVector3d direction, normal;
    EXPECT_EQ(ClosestPointFrame(nullptr, AcGePoint3d(0, 0, 0), at, direction, normal), 0);
}

TEST_F(RoadSession, ABlockReferenceIsScaledUniformlyOrMirroredAndTellsItsPosition)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const AcDbObjectId block = AddBlock(db, L"MARK", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))});
    const AcDbObjectId ref = Append(new AcDbBlockReference(AcGePoint3d(5, 6, 0), block));
    for (double s : {2.5, -3.0}) {
        SetUniformBlockScale(ref, s);
        AcDbObjectPointer<AcDbBlockReference> r(ref, AcDb::kForRead);
        EXPECT_EQ(r->scaleFactors(), AcGeScale3d(s, std::fabs(s), std::fabs(s))) << s;
    }
    AcGePoint3d position;
    EXPECT_EQ(GetBlockPosition(ref, position), 1);
    EXPECT_EQ(position, AcGePoint3d(5, 6, 0));
    const AcDbObjectId line = AddLine(0, 0, 1, 1);
    position = AcGePoint3d(9, 9, 9);
    EXPECT_EQ(GetBlockPosition(line, position), 0);
    EXPECT_EQ(position, AcGePoint3d(9, 9, 9));
    SetUniformBlockScale(line, 2.0);
}

}  // namespace
