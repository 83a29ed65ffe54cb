// The block placement jig and the attribute-prompting inserter on base's session, driven by script lines.
#include <gtest/gtest.h>

#include <cmath>

#include "base/testing/BaseSession.h"
#include "db/AcDbAds.h"
#include "db/AcDbTexts.h"
#include <map>
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "ge/AcGeConstants.h"
#include "ed/AcEdCommandStack.h"
#include "green/commands/BlockPlacement.h"
#include "testsupport/DbFixture.h"

namespace {

// Runs the placement jig and the inserter as registered commands, feeds them script lines and
// reads back what they placed. Commands take no arguments, so the block and the rotation go in,
// and the scales come out, through these globals. They outlive a single test: the fixture rebuilds
// the block for each one, while a test that changes the rotation puts it back.
AcDbObjectId g_block;
AcGeScale3d g_scale(1.0);
double g_rotation = 0.0;

void RunJig()
{
    BlockPlacementJig jig(g_block, AcGePoint3d(10, 10, 0));
    jig.run();
    // The z factor repeats the x one, so a mirrored x gives a mirrored z as well.
    g_scale = AcGeScale3d(jig.xScale, jig.yScale, jig.xScale);
    AcDbObjectPointer<AcDbBlockReference> placed(jig.result, AcDb::kForRead);
    // If the placed reference opens, its own factors replace the jig's, so the tests see what
    // reached the drawing.
    if (placed.openStatus() == Acad::eOk) g_scale = placed->scaleFactors();
}

void InsertScaled()
{
    AcDbObjectId id;
    InsertBlockWithAttributes(g_block, id, AcGePoint3d(10, 20, 0), AcGeScale3d(2.0), g_rotation, 1);
}

class BlockPlacement : public BaseSession {
protected:
    void SetUp() override
    {
        BaseSession::SetUp();
        auto* tag = new AcDbAttributeDefinition(AcGePoint3d(1, 1, 0), L"香樟", L"树种", L"树种名", AcDbObjectId::kNull);
        tag->setHeight(0.5);
        auto* note = new AcDbAttributeDefinition(AcGePoint3d(0, -1, 0), L"无", L"备注", L"备注", AcDbObjectId::kNull);
        note->setHeight(0.5);
        // The definitions keep this order: the first scripted answer goes to 树种, the second to 备注.
        g_block = AddBlock(acdbHostApplicationServices()->workingDatabase(), L"T",
                           {new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 1.0), tag, note});
        acedRegCmds->addCommand(L"GREENTEST", L"JIG", L"JIG", 0, RunJig);
        acedRegCmds->addCommand(L"GREENTEST", L"INS", L"INS", 0, InsertScaled);
    }
    void TearDown() override
    {
        // One call drops both commands, as they share the group; this comes before the base
        // session ends.
        acedRegCmds->removeGroup(L"GREENTEST");
        BaseSession::TearDown();
    }
    struct Attribute {
        std::wstring text;
        AcGePoint3d position;
        double height = 0.0;
    };
    // The attributes of the last reference by tag.
    std::map<std::wstring, Attribute> LastAttributes()
    {
        std::map<std::wstring, Attribute> found;
        ads_name last;
        AcDbObjectId id;
        // Looks only at the newest entity, so call it straight after the insertion. With no
        // entity, or one that is not a block reference, the map stays empty.
        if (acdbEntLast(last) != RTNORM || acdbGetObjectId(id, last) != Acad::eOk) return found;
        AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
        if (ref.openStatus() != Acad::eOk) return found;
        AcDbObjectIterator* it = ref->attributeIterator();
        for (; !it->done(); it->step()) {
            if (auto* att = AcDbAttribute::cast(it->entity()))
                found[att->tagConst()] = {att->textStringConst(), att->position(), att->height()};
        }
        // The caller owns the iterator that attributeIterator returns.
        delete it;
        return found;
    }
};

TEST_F(BlockPlacement, ACornerLowerLeftMirrorsAndZeroDifferencesChangeNothing)
{
    // dx 0 is no change: the scales stay those of the last real sample.
    ASSERT_TRUE(Run({L"JIG", L"<drag 6,8>", L"<drag 10,5>", L"6,8", L"0", L"<drag 20,20>", L"20,20", L"", L""}))
        << hostsys::toUtf8(Transcript());
    // The corner (6, 8) less the base point (10, 10) gives -4 and -2; the signs are kept, which
    // mirrors the block.
    EXPECT_DOUBLE_EQ(-4.0, g_scale.sx);
    EXPECT_DOUBLE_EQ(-2.0, g_scale.sy);
    EXPECT_DOUBLE_EQ(-4.0, g_scale.sz);
}

TEST_F(BlockPlacement, SamplesWithinAFifthOfTheScaleAreNoChange)
{
    // (13.3, 12.1) is within a fifth of the scales (3, 2) that (13, 12) gave: they stay.
    ASSERT_TRUE(Run({L"JIG", L"<drag 13,12>", L"13.3,12.1", L"0", L"30,30", L"", L""}))
        << hostsys::toUtf8(Transcript());
    // The second sample is off by 0.3 and 0.1, less than 0.6 and 0.4; taken as a change it would
    // give 3.3 and 2.1.
    EXPECT_DOUBLE_EQ(3.0, g_scale.sx);
    EXPECT_DOUBLE_EQ(2.0, g_scale.sy);
}

TEST_F(BlockPlacement, AttributesAreAskedAndMovedButNotScaled)
{
    g_rotation = 0.0;
    ASSERT_TRUE(Run({L"INS", L"  ", L"<esc>"})) << hostsys::toUtf8(Transcript());
    const std::wstring transcript = Transcript();
    EXPECT_NE(std::wstring::npos, transcript.find(L"树种名(香樟)")) << hostsys::toUtf8(transcript);
    EXPECT_NE(std::wstring::npos, transcript.find(L"备注(无)")) << hostsys::toUtf8(transcript);
    auto attributes = LastAttributes();
    // The cancelled prompt does not undo the insertion: both attributes are attached.
    ASSERT_EQ(2u, attributes.size());
    // A blank answer takes the default, a cancelled one the empty text.
    EXPECT_EQ(L"香樟", attributes[L"树种"].text);
    EXPECT_EQ(L"", attributes[L"备注"].text);
    // On a reference at scale 2 the attribute at (1, 1) of height 0.5 lies at insertion + (1, 1), 0.5 high.
    EXPECT_NEAR(11.0, attributes[L"树种"].position.x, 1e-9);
    EXPECT_NEAR(21.0, attributes[L"树种"].position.y, 1e-9);
    // Scaled with the block, the height would be 1.0 and the position (12, 22).
    EXPECT_NEAR(0.5, attributes[L"树种"].height, 1e-9);
}

TEST_F(BlockPlacement, AttributesTurnAboutTheInsertionPoint)
{
    g_rotation = AcGe::kPi / 2;
    ASSERT_TRUE(Run({L"INS", L"", L""})) << hostsys::toUtf8(Transcript());
    g_rotation = 0.0;
    auto attributes = LastAttributes();
    // A quarter turn takes (1, 1) to (-1, 1) and (0, -1) to (1, 0), each then added to the
    // insertion point (10, 20).
    EXPECT_NEAR(9.0, attributes[L"树种"].position.x, 1e-9);
    EXPECT_NEAR(21.0, attributes[L"树种"].position.y, 1e-9);
    EXPECT_NEAR(11.0, attributes[L"备注"].position.x, 1e-9);
    EXPECT_NEAR(20.0, attributes[L"备注"].position.y, 1e-9);
}

}  // namespace
