// K37_TLZB: a framed cell per distinct division symbol, laid out in the dialog's columns.
#include <map>

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "parcel/module/ParcelModule.h"
#include "parcel/test/ParcelSession.h"
#include "parcel/ui/ParcelResources.h"
#include "sys/Utf8.h"

namespace {

// Checks the legend command K37_TLZB by counting the frames it draws, grouped by their x position.
// Symbols fills the symbol layer with block references, Run feeds the dialog and the insertion
// point, and FramesPerColumn reads the result back from model space. The map it returns gives the
// number of columns by its size and the number of cells in each by its values. SetUp registers the
// dialog's resources and fixes the drawing scale, on which the expected positions rest.
class Legend : public ParcelSession {
protected:
    void SetUp() override
    {
        ParcelSession::SetUp();
        RegisterParcelSettingsResources(parcelmodule::Instance());
        g_Optbook.drawScale = L"1";
    }
    // n blocks, each referenced twice on the division-symbol layer.
    void Symbols(int n)
    {
        const AcDbObjectId layer = CreateLayer(L"地块", L"分规符号");
        ASSERT_FALSE(layer.isNull());
        AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
        for (int i = 0; i < n; ++i) {
            AcDbBlockTable* pTable = nullptr;
            ASSERT_EQ(Acad::eOk, pDb->getSymbolTable(pTable, AcDb::kForWrite));
            AcDbBlockTableRecord* pBlock = new AcDbBlockTableRecord();
            CString name;
            name.Format(L"符号%d", i);
            pBlock->setName(name);
            AcDbObjectId blockId;
            ASSERT_EQ(Acad::eOk, pTable->add(blockId, pBlock));
            // The table is opened for write afresh in each pass and closed here, because it cannot
            // be opened for write again while it is still open.
            pTable->close();
            AcDbCircle* pCircle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
            pBlock->appendAcDbEntity(pCircle);
            pCircle->close();
            pBlock->close();
            // Two references to each block, so a legend that counted references and not distinct
            // symbols would draw 14 cells for seven blocks.
            for (int k = 0; k < 2; ++k) {
                AcDbBlockReference* pRef = new AcDbBlockReference(AcGePoint3d(10.0 * i, 10.0 * k, 0), blockId);
                static_cast<AcDbEntity*>(pRef)->setLayer(layer);
                AcDbObjectId refId;
                ASSERT_TRUE(AddEntToDb(pRef, refId));
            }
        }
    }
    // Frames by the x of their first vertex.
    static std::map<long, int> FramesPerColumn()
    {
        std::map<long, int> columns;
        AcDbBlockTableRecord* pModel = nullptr;
        acdbOpenObject(pModel, acdbHostApplicationServices()->workingDatabase()->modelSpaceId(), AcDb::kForRead);
        AcDbBlockTableRecordIterator* it = nullptr;
        pModel->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbEntity* pEnt = nullptr;
            // A failed open leaves nothing to close, so the close at the end of the loop is
            // skipped.
            if (it->getEntity(pEnt, AcDb::kForRead) != Acad::eOk) continue;
            // The cast yields null for circles, block references and texts, so only the frames are
            // counted.
            if (AcDb2dPolyline* pFrame = AcDb2dPolyline::cast(pEnt)) {
                AcGePoint3d start;
                pFrame->getStartPoint(start);
                // Rounded to whole units, so tiny floating-point differences do not split one
                // column into two.
                ++columns[long(std::lround(start.x))];
            }
            pEnt->close();
        }
        // The iterator from newIterator belongs to the caller and is not released by closing the
        // record.
        delete it;
        pModel->close();
        return columns;
    }
    std::string Said() { return hostsys::toUtf8(Transcript()); }
};

TEST_F(Legend, SevenSymbolsInThreeColumns)
{
    Symbols(7);
    // The empty answer comes before the insertion point, whose x of 1000 becomes the left edge of
    // the first column.
    ASSERT_TRUE(
        Run({L"K37_TLZB", L"<dialog set 315 3>", L"<dialog check 317 0>", L"<dialog click 314>", L"", L"1000,0"}))
        << Said();
    const std::map<long, int> columns = FramesPerColumn();
    ASSERT_EQ(columns.size(), 3u);
    // Columns are filled from top to bottom: seven cells in three columns need three rows, which
    // gives 3, 3 and 1. The left edges lie 45 units apart.
    EXPECT_EQ(columns.at(1000), 3);
    EXPECT_EQ(columns.at(1045), 3);
    EXPECT_EQ(columns.at(1090), 1);
}

TEST_F(Legend, NoColumnsCountsAsOneAndCancelDrawsNothing)
{
    Symbols(2);
    ASSERT_TRUE(Run({L"K37_TLZB", L"<dialog set 315 0>", L"<dialog click 314>", L"", L"0,-100"})) << Said();
    const std::map<long, int> columns = FramesPerColumn();
    ASSERT_EQ(columns.size(), 1u);
    // begin() may only be dereferenced on a map with entries, which the ASSERT above ensures.
    EXPECT_EQ(columns.begin()->second, 2);
    ASSERT_TRUE(Run({L"K37_TLZB", L"<dialog cancel>"}));
    // A cancelled dialog must add no frames: a second legend would raise the count to 4.
    EXPECT_EQ(FramesPerColumn().begin()->second, 2);
}

TEST_F(Legend, NumbersThatAreNoFiniteValueAreRefused)
{
    // Symbols are present, so an empty result below comes from the refusal and not from a lack of
    // anything to draw.
    Symbols(2);
    // 标题高度, 标题字高, 单元高度, 表格字高, 图例比例.
    for (const wchar_t* field : {L"319", L"316", L"320", L"318", L"322"})
        for (const wchar_t* text : {L"1e400", L"inf", L"nan"}) {
            // Names the field and text in any failure, since the same checks run for all fifteen
            // combinations.
            SCOPED_TRACE(hostsys::toUtf8(std::wstring(field) + L" " + text));
            // The refused click leaves the dialog open, so the script has to end with a cancel.
            ASSERT_TRUE(Run({L"K37_TLZB", std::wstring(L"<dialog set ") + field + L" " + text + L">",
                             L"<dialog click 314>", L"<dialog cancel>"}));
            EXPECT_NE(Said().find("不是有效的数值: " + hostsys::toUtf8(text)), std::string::npos) << Said();
            EXPECT_TRUE(FramesPerColumn().empty());
        }
}

}  // namespace
