// The flat roof over a building outline: slab, eave through the host's OFFSET, parapet, and the failures
// that build nothing.
#include <gtest/gtest.h>

#include "base/entity/EntityOps.h"
#include "base/testing/BaseSession.h"
#include "db/AcDb3dSolid.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "symbolchooser/roof/RoofBuilder.h"

namespace {

class RoofTest : public BaseSession {
protected:
    void SetUp() override
    {
        // The layer is added after the base set-up, and its id is kept so that tests can compare
        // layers by id and not by name.
        BaseSession::SetUp();
        m_layer = AddLayer(L"三维屋顶");
    }

    // A 24 by 12 outline, walls 3 high from elevation 10, drawn 0.3 wide; clockwise when asked.
    AcDbObjectId Outline(bool clockwise = false)
    {
        auto* pLine = new AcDbPolyline();
        const AcGePoint2d ccw[4] = {{0, 0}, {24, 0}, {24, 12}, {0, 12}};
        // Reading the corners from 3 - i visits (0,12), (24,12), (24,0), (0,0): the same rectangle
        // wound the other way, so both directions must give identical roofs.
        for (int i = 0; i < 4; ++i) pLine->addVertexAt(i, ccw[clockwise ? 3 - i : i], 0, 0.3, 0.3);
        pLine->setClosed(true);
        pLine->setElevation(10);
        pLine->setThickness(3);
        pLine->setDatabaseDefaults();
        AcDbObjectId id;
        EXPECT_EQ(AddEntToDb(pLine, id), 1);
        return id;
    }

    static AcDbExtents Extents(AcDbObjectId id)
    {
        AcDbObjectPointer<AcDbEntity> pEnt(id, AcDb::kForRead);
        AcDbExtents ext;
        EXPECT_EQ(pEnt->getGeomExtents(ext), Acad::eOk);
        return ext;
    }

    AcDbObjectId m_layer;
};

TEST_F(RoofTest, EaveSlabAndParapetOnTheRoofLayer)
{
    for (bool clockwise : {false, true}) {
        AcDbObjectId outline = Outline(clockwise);
        // A fresh list for each pass, because BuildFlatRoof appends and the first pass's roof
        // stays in the drawing.
        AcDbObjectIdArray ids;
        BuildFlatRoof(outline, 0.5, 0.5, 1.1, _T("三维屋顶"), &ids);
        // The slab is appended before the parapet, so ids[0] and ids[1] below rely on this order
        // and on both being present. The transcript is shown because a failed offset reports
        // itself there.
        ASSERT_EQ(ids.length(), 2) << Transcript();
        {
            AcDbObjectPointer<AcDb3dSolid> pSlab(ids[0], AcDb::kForRead);
            ASSERT_EQ(pSlab.openStatus(), Acad::eOk);
            EXPECT_EQ(pSlab->layerId(), m_layer);
        }
        // The eave reaches b + w / 6 = 0.55 beyond the outline, whatever its direction; the slab lies on the
        // wall top.
        AcDbExtents slab = Extents(ids[0]);
        // The horizontal checks allow 1e-6 because the offset distance reaches the host as text
        // with six decimals. The heights below come from sums alone, 10 + 3 = 13 and 13 + 0.5 =
        // 13.5, and can be held tighter.
        EXPECT_NEAR(slab.minPoint().x, -0.55, 1e-6) << clockwise;
        EXPECT_NEAR(slab.maxPoint().y, 12.55, 1e-6) << clockwise;
        EXPECT_NEAR(slab.minPoint().z, 13, 1e-9);
        EXPECT_NEAR(slab.maxPoint().z, 13.5, 1e-9);
        AcDbObjectPointer<AcDbPolyline> pParapet(ids[1], AcDb::kForRead);
        ASSERT_EQ(pParapet.openStatus(), Acad::eOk);
        EXPECT_EQ(pParapet->layerId(), m_layer);
        EXPECT_DOUBLE_EQ(pParapet->elevation(), 13);
        // Parapet height 1.1 plus slab thickness 0.5, since the parapet starts at the wall top and
        // not on the slab.
        EXPECT_DOUBLE_EQ(pParapet->thickness(), 1.6);
        double width = 0;
        pParapet->getStartWidthAt(0, width);
        // A third of the outline's 0.3 width.
        EXPECT_NEAR(width, 0.1, 1e-12);
        pParapet.close();
        // The outline is left as it was.
        AcDbObjectPointer<AcDbPolyline> pOutline(outline, AcDb::kForRead);
        ASSERT_EQ(pOutline.openStatus(), Acad::eOk);
        // The lift to 13 was applied to the offset curve and to the parapet copy, so the original
        // must still read 10.
        EXPECT_DOUBLE_EQ(pOutline->elevation(), 10);
    }
}

TEST_F(RoofTest, NoEaveCoversTheOutlineAndNoParapetBelowAMillionth)
{
    AcDbObjectId outline = Outline();
    AcDbObjectIdArray ids;
    // An eave of 0.0005 is under the 0.001 threshold, so the outline is copied and the w / 6
    // allowance is dropped with it: the slab spans exactly 0 to 24. A parapet of 1e-7 is under
    // 1e-6, so its copy is erased and just the slab's id is reported.
    BuildFlatRoof(outline, 0.5, 0.0005, 1e-7, _T("三维屋顶"), &ids);
    ASSERT_EQ(ids.length(), 1);
    AcDbExtents slab = Extents(ids[0]);
    EXPECT_NEAR(slab.minPoint().x, 0, 1e-9);
    EXPECT_NEAR(slab.maxPoint().x, 24, 1e-9);
    // An eave this small must not reach the host's command at all.
    EXPECT_EQ(Transcript().find(L"offset"), std::wstring::npos);
}

// An open outline gives an eave line but no region: both working curves go, nothing is built.
TEST_F(RoofTest, OpenOutlineBuildsNothing)
{
    auto* pLine = new AcDbPolyline();
    // Three vertices and no setClosed call, so the curve bounds no area for a region.
    pLine->addVertexAt(0, AcGePoint2d(0, 0));
    pLine->addVertexAt(1, AcGePoint2d(10, 0));
    pLine->addVertexAt(2, AcGePoint2d(10, 10));
    pLine->setDatabaseDefaults();
    AcDbObjectId id;
    AddEntToDb(pLine, id);
    AcDbObjectIdArray ids;
    BuildFlatRoof(id, 0.5, 0.5, 0.5, _T("三维屋顶"), &ids);
    EXPECT_TRUE(ids.isEmpty());
    // An empty id list does not prove that the working curves were erased, so the entities left in
    // the current space are counted as well.
    AcDbObjectPointer<AcDbBlockTableRecord> pSpace(acdbHostApplicationServices()->workingDatabase()->currentSpaceId(),
                                                   AcDb::kForRead);
    AcDbBlockTableRecordIterator* pIter = nullptr;
    pSpace->newIterator(pIter);
    int count = 0;
    for (; !pIter->done(); pIter->step()) ++count;
    delete pIter;
    EXPECT_EQ(count, 1);  // the outline alone
}

TEST_F(RoofTest, CopyAndRaise)
{
    AcDbObjectId outline = Outline();
    AcDbObjectId copy;
    ASSERT_EQ(CopyEntityToCurrentSpace(outline, copy), 1);
    ASSERT_EQ(RaisePolylineByThickness(copy), 1);
    AcDbObjectPointer<AcDbPolyline> pCopy(copy, AcDb::kForRead);
    EXPECT_DOUBLE_EQ(pCopy->elevation(), 13);
    pCopy.close();
    DeleteEnt(outline);
    AcDbObjectId none;
    // The id of an erased entity is still non-null, but opening it fails and that status is
    // returned. Hence the test for anything but 1, not for 0.
    EXPECT_NE(CopyEntityToCurrentSpace(outline, none), 1);
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(RaisePolylineByThickness(AcDbObjectId::kNull), 0);
}

}  // namespace
