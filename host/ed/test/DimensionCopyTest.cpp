// COPY and MOVE on a dimension: each copy draws its own picture, also after a save and a reread.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EdFixture.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbOpen.h"
#include "ed/AcApDocManager.h"
#include "ed/hostonly/HostScript.h"
#include "ed/internal/Selection.h"
#include "testsupport/SuiteTest.h"

namespace {

// Copies and moves an aligned dimension with scripted commands, then measures what each dimension
// really draws instead of trusting its definition points. The helper explodes every dimension it
// is given and reports the height of one line together with the block id. The same checks run
// twice, first on the working drawing and then on a database reread from the saved file. The
// document manager is reset before each test, so the drawing holds only what the test adds.
class DimensionCopyTest : public EdTest {
protected:
    void SetUp() override
    {
        EdTest::SetUp();
        acDocManager->reset();
    }
    AcDbDatabase* db() { return acdbHostApplicationServices()->workingDatabase(); }
    // The dimensions of the drawing in creation order: the height of the dimension line each draws and its block.
    struct Drawn {
        double y;
        AcDbObjectId block;
    };
    // Ids that do not open as a dimension are skipped, and the results follow the order of the
    // ids. With fewer than three lines y stays NAN, which equals nothing, so the height checks
    // fail.
    static std::vector<Drawn> dimensions(const std::vector<AcDbObjectId>& ids)
    {
        std::vector<Drawn> out;
        for (const auto& id : ids) {
            AcDbDimension* pDim = nullptr;
            if (acdbOpenObject(pDim, id, AcDb::kForRead) != Acad::eOk) continue;
            AcDbVoidPtrArray parts;
            pDim->explode(parts);
            double y = NAN;
            int lines = 0;
            for (void* p : parts) {
                auto* ent = static_cast<AcDbEntity*>(p);
                // The third line among the exploded parts is taken as the dimension line; parts of
                // other kinds are not counted.
                if (auto* line = AcDbLine::cast(ent); line && ++lines == 3) y = line->startPoint().y;
                // The exploded parts belong to no database, so the caller has to delete them.
                delete ent;
            }
            out.push_back({y, pDim->dimBlockId()});
            pDim->close();
        }
        return out;
    }
};

TEST_F(DimensionCopyTest, CopiedDimensionKeepsItsPictureWhenTheOtherMoves)
{
    auto* pDim = new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0), AcGePoint3d(0, 5, 0));
    pDim->setDatabaseDefaults(db());
    AcDbBlockTableRecord* pSpace = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pSpace, db()->currentSpaceId(), AcDb::kForWrite));
    ASSERT_EQ(Acad::eOk, pSpace->appendAcDbEntity(pDim));
    pSpace->close();
    // Builds the block before the dimension is closed, so COPY starts from a dimension that
    // already has a picture.
    ASSERT_EQ(Acad::eOk, pDim->recomputeDimensionBlock());
    pDim->close();

    // Both picks at 10,5 fall on the original's dimension line at height 5. COPY puts the second
    // one at 5 + 50 = 55, then MOVE takes the original to 5 + 100 = 105.
    ASSERT_TRUE(run({L"COPY", L"10,5", L"", L"0,0", L"0,50", L"", L"MOVE", L"10,5", L"", L"0,0", L"0,100"}))
        << suite::Utf8(hostscript::scriptError()) << suite::Utf8(transcript());
    auto drawn = dimensions(hosted::allEntities());
    ASSERT_EQ(2u, drawn.size());
    // With one shared block, a change to one picture would show in the other.
    EXPECT_NE(drawn[0].block, drawn[1].block);
    EXPECT_DOUBLE_EQ(105, drawn[0].y) << "the original moved";
    EXPECT_DOUBLE_EQ(55, drawn[1].y) << "the copy stays where it was copied to";

    const auto file = suite::TestDir() / "copied.dwg";
    ASSERT_TRUE(run({L"SAVEAS", file.wstring()})) << suite::Utf8(hostscript::scriptError());
    AcDbDatabase reread(false, true);
    ASSERT_EQ(Acad::eOk, reread.readDwgFile(file.wstring().c_str()));
    std::vector<AcDbObjectId> ids;
    {
        // The inner block closes the model space before the dimensions are opened. Erased ids are
        // left out here, as allEntities() does for the working drawing.
        AcDbObjectPointer<AcDbBlockTableRecord> pModel(reread.modelSpaceId(), AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, pModel.openStatus());
        for (const AcDbObjectId& id : pModel->entityIds())
            if (!id.isErased()) ids.push_back(id);
    }
    drawn = dimensions(ids);
    ASSERT_EQ(2u, drawn.size());
    EXPECT_NE(drawn[0].block, drawn[1].block);
    EXPECT_DOUBLE_EQ(105, drawn[0].y);
    EXPECT_DOUBLE_EQ(55, drawn[1].y);
}

}  // namespace
