// The shared routines: the frame at the nearest point of a line and an arc, the uniform (or mirrored) block
// scale, the insertion point of a reference, and layouts by name with their entities and viewports.
#include <gtest/gtest.h>

#include <cmath>

#include "streetnet/test/RoadTestSupport.h"
#include "streetnet/commands/ModuleRoutines.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbLayout.h"
#include "db/AcDbOpen.h"
#include "db/AcDbViewport.h"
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

// Appended to the block and closed.
AcDbObjectId AppendTo(AcDbObjectId blockId, AcDbEntity* pEnt)
{
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, pEnt), Acad::eOk);
    pEnt->close();
    return id;
}

AcDbObjectId Viewport(AcDbObjectId blockId, double x, double y)
{
    auto* vp = new AcDbViewport();
    vp->setCenterPoint(AcGePoint3d(x, y, 0));
    vp->setWidth(100);
    vp->setHeight(80);
    vp->setViewCenter(AcGePoint2d(500, 500));
    vp->setCustomScale(0.001);
    return AppendTo(blockId, vp);
}

AcDbObjectId Line(AcDbObjectId blockId)
{
    return AppendTo(blockId, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
}

// Two paper layouts: "Layout1" whose first entity is the sheet's own viewport, and "总平面图" that starts with a
// line; model space holds a road.
TEST_F(RoadSession, LayoutsAreFoundByNameIgnoringCaseAndGiveTheirEntitiesAndTheViewportsAfterTheFirst)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const AcDbObjectId paper = db->paperSpaceId();
    const AcDbObjectId sheet = Viewport(paper, 210, 148), line1 = Line(paper), vp1 = Viewport(paper, 50, 50);
    const AcDbObjectId gone = Viewport(paper, 90, 90);
    {
        AcDbObjectPointer<AcDbViewport> vp(gone, AcDb::kForWrite);
        vp->erase();
    }
    AcDbObjectId plan, planBlock;
    ASSERT_EQ(acdbHostApplicationServices()->layoutManager()->createLayout(L"总平面图", plan, planBlock), Acad::eOk);
    const AcDbObjectId line2 = Line(planBlock), vp2 = Viewport(planBlock, 100, 100),
                       vp3 = Viewport(planBlock, 300, 100);
    const AcDbObjectId road = Road({{0, 0}, {100, 0}});

    struct {
        const wchar_t* name;
        AcDbObjectIdArray entities, viewports;
    } cases[] = {
        {L"Layout1", {sheet, line1, vp1}, {vp1}},
        {L"LAYOUT1", {sheet, line1, vp1}, {vp1}},
        {L"总平面图", {line2, vp2, vp3}, {vp2, vp3}},
        {L"model", {road}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        AcDbObjectId layout;
        ASSERT_EQ(FindLayoutId(c.name, layout), 1);
        AcDbObjectIdArray entities, viewports;
        CollectLayoutViewports(layout, entities, viewports);
        EXPECT_EQ(entities, c.entities);
        EXPECT_EQ(viewports, c.viewports);
    }
    EXPECT_EQ(FindLayoutId(L"总平面图", planBlock), 1);
    EXPECT_EQ(planBlock, plan);

    // No such layout: 0 and the id untouched; a id that is no layout appends nothing to the lists it is given.
    for (const wchar_t* missing : {L"Layout2", L"总平面", L""}) {
        AcDbObjectId layout = road;
        EXPECT_EQ(FindLayoutId(missing, layout), 0);
        EXPECT_EQ(layout, road);
    }
    AcDbObjectIdArray entities{line1}, viewports{vp1};
    for (AcDbObjectId notALayout : {AcDbObjectId(), road, paper})
        CollectLayoutViewports(notALayout, entities, viewports);
    EXPECT_EQ(entities, AcDbObjectIdArray{line1});
    EXPECT_EQ(viewports, AcDbObjectIdArray{vp1});
}

}  // namespace
