// The exported jig: one placement per object, the members callers read by position.
#include <gtest/gtest.h>

#include <cmath>

#include "symbolchooser/test/SymbolchooserFixture.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "ed/hostonly/HostScript.h"
#include "ed/acedDisplay.h"
#include "symbolchooser/jig/AcEdBlockDrag.h"

namespace {

class BlockDragTest : public SymbolchooserTest {
protected:
    void SetUp() override
    {
        SymbolchooserTest::SetUp();
        // The block holds a single line, enough for a reference to have something to show while it
        // is dragged.
        m_blockId = AddBlock(acdbHostApplicationServices()->workingDatabase(), L"车辆1",
                             {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0))});
    }

    // One drag over the inputs; answers the jig after doIt (the caller deletes it).
    AcEdBlockDrag* Drag(std::vector<std::wstring> inputs, double scale = 2.0, double rotation = 0.5)
    {
        // The inputs are queued before doIt, which consumes them as it runs and returns once the
        // drag has ended. The jig lives on the heap so that a test can read its members
        // afterwards.
        hostscript::feed(inputs);
        auto* pJig = new AcEdBlockDrag(m_blockId, AcGePoint3d(0, 0, 0), scale, rotation, 1);
        pJig->doIt();
        return pJig;
    }

    int ModelSpaceCount()
    {
        // Counts whatever the current space holds, so it is meaningful as a before and after
        // comparison.
        AcDbObjectPointer<AcDbBlockTableRecord> pSpace(
            acdbHostApplicationServices()->workingDatabase()->currentSpaceId(), AcDb::kForRead);
        int count = 0;
        AcDbBlockTableRecordIterator* pIter = nullptr;
        pSpace->newIterator(pIter);
        for (; !pIter->done(); pIter->step()) ++count;
        delete pIter;
        return count;
    }

    AcDbObjectId m_blockId;
};

TEST_F(BlockDragTest, MembersLieInTheOrderCallersReadThem)
{
    AcEdBlockDrag jig(m_blockId, AcGePoint3d(1, 2, 3), 1.5, 0.25, 7);
    // Callers that read by position depend on the layout, so the addresses must rise in exactly
    // this order. The loop checks order alone: a member inserted between two of these would still
    // pass, though it would shift the later ones.
    const char* order[] = {reinterpret_cast<const char*>(&jig.blockId),    reinterpret_cast<const char*>(&jig.blockRef),
                           reinterpret_cast<const char*>(&jig.appendedId), reinterpret_cast<const char*>(&jig.appended),
                           reinterpret_cast<const char*>(&jig.rotation),   reinterpret_cast<const char*>(&jig.scaleX),
                           reinterpret_cast<const char*>(&jig.scaleY),     reinterpret_cast<const char*>(&jig.position),
                           reinterpret_cast<const char*>(&jig.flag),       reinterpret_cast<const char*>(&jig.attTags),
                           reinterpret_cast<const char*>(&jig.attValues)};
    for (size_t i = 1; i < sizeof order / sizeof order[0]; ++i) EXPECT_LT(order[i - 1], order[i]) << "member " << i;
    // The first own member must lie behind the whole AcEdJig part of the object.
    EXPECT_GE(reinterpret_cast<const char*>(&jig.blockId), reinterpret_cast<const char*>(&jig) + sizeof(AcEdJig));
    EXPECT_EQ(jig.blockRef, nullptr);
    EXPECT_EQ(jig.appended, 0);
    // The constructor's single scale fills both factors.
    EXPECT_EQ(jig.scaleX, 1.5);
    EXPECT_EQ(jig.scaleY, 1.5);
    EXPECT_EQ(jig.position, AcGePoint3d(1, 2, 3));
    EXPECT_EQ(jig.flag, 7);
    // Tags and values are parallel arrays, matched by index, and a new jig already carries one
    // pair.
    ASSERT_EQ(jig.attTags.GetSize(), 1);
    EXPECT_EQ(jig.attTags[0], CString(_T("地块编码")));
    EXPECT_EQ(jig.attValues[0], CString(_T("A-11")));
}

TEST_F(BlockDragTest, PickedPointPlacesAYellowScaledReference)
{
    AcEdBlockDrag* pJig = Drag({L"<drag 3,1>", L"<drag 6,2>", L"10,5"});
    ASSERT_EQ(pJig->appended, 1);
    EXPECT_EQ(pJig->position, AcGePoint3d(10, 5, 0));
    // Both drag samples and the picked point count, since each lies more than a hundredth from the
    // one before: (3,1), (6,2), (10,5).
    EXPECT_EQ(pJig->updateCount(), 3);
    AcDbObjectPointer<AcDbBlockReference> pRef(pJig->appendedId, AcDb::kForRead);
    ASSERT_EQ(pRef.openStatus(), Acad::eOk);
    EXPECT_EQ(pRef->position(), AcGePoint3d(10, 5, 0));
    // Colour index 2 is yellow.
    EXPECT_EQ(pRef->colorIndex(), 2);
    EXPECT_EQ(pRef->scaleFactors().sx, 2.0);
    EXPECT_EQ(pRef->scaleFactors().sy, 2.0);
    // The one scale given to the constructor reaches z too, although the jig has members for x and
    // y alone.
    EXPECT_EQ(pRef->scaleFactors().sz, 2.0);
    EXPECT_NEAR(pRef->rotation(), 0.5, 1e-12);
    EXPECT_EQ(pRef->blockTableRecord(), m_blockId);
    pRef.close();
    delete pJig;
    EXPECT_NE(Transcript().find(L"指定插入位置:"), std::wstring::npos);
}

TEST_F(BlockDragTest, SamplesWithinOneHundredthDoNotRedraw)
{
    // The first sample moves the reference from the origin to (5,5), which is one update. The next
    // two lie 0.005 and 0.009 from that point and are ignored. The pick at (8,8) is the second
    // update.
    AcEdBlockDrag* pJig = Drag({L"<drag 5,5>", L"<drag 5.005,5>", L"<drag 5,5.009>", L"8,8"});
    EXPECT_EQ(pJig->appended, 1);
    EXPECT_EQ(pJig->updateCount(), 2);
    delete pJig;
}

TEST_F(BlockDragTest, NormalIsTheUcsZAxis)
{
    // A quarter turn about X carries the Z axis (0,0,1) to (0,-1,0), the normal expected below.
    AcGeMatrix3d ucs = AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kXAxis, AcGePoint3d::kOrigin);
    ASSERT_EQ(acedSetCurrentUCS(ucs), Acad::eOk);
    AcEdBlockDrag* pJig = Drag({L"<drag 1,1>", L"2,2"});
    ASSERT_EQ(pJig->appended, 1);
    AcDbObjectPointer<AcDbBlockReference> pRef(pJig->appendedId, AcDb::kForRead);
    AcGeVector3d normal = pRef->normal();
    EXPECT_NEAR(normal.x, 0, 1e-12);
    EXPECT_NEAR(normal.y, -1, 1e-12);
    EXPECT_NEAR(normal.z, 0, 1e-12);
    pRef.close();
    delete pJig;
    // The UCS is host state and outlives the jig, so it is put back here.
    acedSetCurrentUCS(AcGeMatrix3d::kIdentity);
}

// Escape near the start position is a cancel, not a sample that changed nothing.
TEST_F(BlockDragTest, CancelWithinOneHundredthAppendsNothing)
{
    int before = ModelSpaceCount();
    // The jig starts at the origin, so a sample 0.001 away counts as unchanged, and the escape
    // arrives from that state.
    AcEdBlockDrag* pJig = Drag({L"<drag 0.001,0>", L"<esc>"});
    EXPECT_EQ(pJig->appended, 0);
    EXPECT_TRUE(pJig->appendedId.isNull());
    delete pJig;
    // The count also catches a reference that was added to the space without being recorded in the
    // jig.
    EXPECT_EQ(ModelSpaceCount(), before);
}

TEST_F(BlockDragTest, NullBlockDragsNothing)
{
    hostscript::feed(std::wstring(L"1,1"));
    AcEdBlockDrag jig(AcDbObjectId::kNull, AcGePoint3d(0, 0, 0), 1, 0, 0);
    jig.doIt();
    EXPECT_EQ(jig.appended, 0);
    EXPECT_EQ(jig.blockRef, nullptr);
    // The queued point must still be waiting, which shows that doIt returned without asking for
    // input. It is then cleared so that no later prompt picks it up.
    EXPECT_EQ(hostscript::pendingInputs(), 1u);
    hostscript::clearInput();
}

TEST_F(BlockDragTest, AddRefCopiesTheGivenReference)
{
    AcDbBlockReference model(AcGePoint3d(3, 4, 0), m_blockId);
    model.setRotation(1.0);
    AcEdBlockDrag jig(m_blockId, AcGePoint3d(0, 0, 0), 1, 0, 0);
    // The model sits at (3,4) turned by 1.0 while the jig was built at the origin with rotation 0,
    // so the values checked below can come from the model alone.
    jig.addRef(&model);
    ASSERT_NE(jig.blockRef, nullptr);
    EXPECT_EQ(jig.blockRef->position(), AcGePoint3d(3, 4, 0));
    EXPECT_NEAR(jig.blockRef->rotation(), 1.0, 1e-12);
}

}  // namespace
