// Shrub outlines on base's session: a boundary of one arc and one straight segment sampled along the arc,
// small random bulges, the first point repeated at the end of an open polyline; too few vertices or no
// spacing give nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "base/entity/EntityOps.h"
#include "base/testing/BaseSession.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "green/plan/ShrubOutline.h"
#include "sys/Crt.h"

namespace {

using ShrubOutline = BaseSession;

AcDbObjectId Boundary(std::initializer_list<std::pair<AcGePoint2d, double>> vertices)
{
    auto* pl = new AcDbPolyline();
    for (const auto& [p, b] : vertices) pl->addVertexAt(pl->numVerts(), p, b);
    pl->setDatabaseDefaults();
    AcDbObjectId id;
    EXPECT_EQ(1, AddEntToDb(pl, id));
    return id;
}

TEST_F(ShrubOutline, ArcsAreSampledAlongTheArcWithSmallBulgesAndTheFirstPointCloses)
{
    hostsys::crtSrand(7);
    // A half circle about (5, 0) from (0, 0) to (10, 0), then straight back.
    const AcDbObjectId boundary =
        Boundary({{AcGePoint2d(0, 0), 1.0}, {AcGePoint2d(10, 0), 0.0}, {AcGePoint2d(0, 0), 0.0}});
    AcDbObjectId outlineId;
    BuildShrubOutline(boundary, 1.0, outlineId);
    AcDbObjectPointer<AcDbPolyline> outline(outlineId, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, outline.openStatus());
    EXPECT_FALSE(outline->isClosed());
    // 16 points along the arc of length 5π, 10 along the chord, the first again.
    ASSERT_EQ(16u + 10u + 1u, outline->numVerts());
    for (unsigned i = 0; i < 16; ++i) {
        AcGePoint2d p;
        outline->getPointAt(i, p);
        EXPECT_NEAR(5.0, p.distanceTo(AcGePoint2d(5, 0)), 1e-9) << i;
    }
    bool someBulged = false;
    for (unsigned i = 0; i < outline->numVerts(); ++i) {
        double b = 0;
        outline->getBulgeAt(i, b);
        const double tenths = std::fabs(b) * 10;
        EXPECT_NEAR(std::round(tenths), tenths, 1e-9) << i;
        EXPECT_LE(std::fabs(b), 0.4 + 1e-12) << i;
        someBulged = someBulged || b != 0.0;
        if (i == 15 || i == 25 || i == 26) {
            EXPECT_EQ(0.0, b) << "the last point of a segment, and the end";
        }
    }
    EXPECT_TRUE(someBulged);
    AcGePoint2d first, last;
    outline->getPointAt(0, first);
    outline->getPointAt(outline->numVerts() - 1, last);
    EXPECT_EQ(first, last);
}

TEST_F(ShrubOutline, TooFewVerticesOrNoSpacingGiveNoOutline)
{
    AcDbObjectId outlineId;
    BuildShrubOutline(Boundary({{AcGePoint2d(0, 0), 0.0}, {AcGePoint2d(10, 0), 0.0}}), 1.0, outlineId);
    EXPECT_TRUE(outlineId.isNull());
    BuildShrubOutline(Boundary({{AcGePoint2d(0, 0), 0.0}, {AcGePoint2d(10, 0), 0.0}, {AcGePoint2d(0, 5), 0.0}}), 0.0,
                      outlineId);
    EXPECT_TRUE(outlineId.isNull());
}

}  // namespace
