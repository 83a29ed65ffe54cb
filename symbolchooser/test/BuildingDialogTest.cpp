// The 3D building dialog in process: storeys stacked, roofed and joined; a failed join keeps the parts.
#include <gtest/gtest.h>

#include <memory>

#include "symbolchooser/test/SymbolchooserFixture.h"
#include "db/AcDb3dSolid.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "ed/hostonly/HostScript.h"
#include "symbolchooser/module/SymbolchooserModule.h"
#include "symbolchooser/ui/DialogIds.h"
#include "symbolchooser/ui/DrawSwJzDlg.h"
#include "sys/WinPath.h"
#include "win/hostonly/DialogScript.h"

namespace {

class BuildingDialogTest : public SymbolchooserTest {
protected:
    void SetUp() override
    {
        SymbolchooserTest::SetUp();
        // Gives the roof layer its definition before any dialog runs.
        WriteLayerConfig("[三维]\nITEM=三维屋顶\n三维屋顶=三维屋顶  30  0.000  Continuous  0  0  0  0\n");
        m_library = WriteStoreyLibrary();
    }

    // A library drawing with the storey block 住宅1: a 20 by 10 outline on PP-JZW-ZZ, 3 high.
    CString WriteStoreyLibrary()
    {
        // Builds a default drawing with its standard tables but ties it to no document, so it
        // stays separate from the working database.
        auto pDb = std::make_unique<AcDbDatabase>(true, true);
        AcDbLayerTable* pLayers = nullptr;
        pDb->getLayerTable(pLayers, AcDb::kForWrite);
        auto* pLayer = new AcDbLayerTableRecord();
        pLayer->setName(L"PP-JZW-ZZ");
        pLayers->add(pLayer);
        pLayer->close();
        pLayers->close();
        auto* pOutline = new AcDbPolyline();
        const AcGePoint2d corners[4] = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};
        for (int i = 0; i < 4; ++i) pOutline->addVertexAt(i, corners[i]);
        pOutline->setClosed(true);
        pOutline->setThickness(3);
        AcDbObjectId blockId = AddBlock(pDb.get(), L"住宅1", {});
        AcDbObjectPointer<AcDbBlockTableRecord> pBlock(blockId, AcDb::kForWrite);
        // The outline is appended before its layer is set, because a layer name is looked up in
        // the entity's own database and PP-JZW-ZZ was added to this one.
        pBlock->appendAcDbEntity(pOutline);
        pOutline->setLayer(L"PP-JZW-ZZ");
        pOutline->close();
        // The block is closed before saving so that the file gets its finished contents.
        pBlock.close();
        CString path(hostsys::windowsPath((m_root / "storeys.dwg").string()).c_str());
        EXPECT_EQ(pDb->saveAs(path), Acad::eOk);
        return path;
    }

    void RunDialog(const std::vector<std::wstring>& actions, const std::vector<std::wstring>& inputs)
    {
        // Two scripts run together: the actions drive the dialog's controls, while the inputs
        // answer the drag that the insert command starts from inside it. Both must be queued
        // before DoModal, which blocks until the dialog closes.
        win::DialogScript::PushAll(actions);
        hostscript::feed(inputs);
        // Declared before the dialog, so it is destroyed after it and covers the dialog's whole
        // life.
        symbolchooser::ResourceScope resources;
        symbolchooser::CDrawSwJzDlg dialog;
        dialog.m_drawingPath = m_library;
        dialog.DoModal();
    }

    // Model-space entities by class name.
    std::vector<AcDbObjectId> ModelSpace(AcRxClass* cls)
    {
        std::vector<AcDbObjectId> ids;
        AcDbObjectPointer<AcDbBlockTableRecord> pSpace(
            acdbHostApplicationServices()->workingDatabase()->currentSpaceId(), AcDb::kForRead);
        AcDbBlockTableRecordIterator* pIter = nullptr;
        pSpace->newIterator(pIter);
        for (; !pIter->done(); pIter->step()) {
            AcDbEntity* pEnt = nullptr;
            pIter->getEntity(pEnt, AcDb::kForRead);
            // isKindOf also accepts derived classes. Ids are collected instead of pointers so that
            // each entity can be closed at once and opened later in whatever mode a test needs.
            if (pEnt->isKindOf(cls)) ids.push_back(pEnt->objectId());
            pEnt->close();
        }
        delete pIter;
        return ids;
    }

    CString m_library;
};

TEST_F(BuildingDialogTest, SixStoreysAtScaleTwoBecomeOneRoofedBlock)
{
    // The storey count is not set here, so the six storeys come from the dialog's own starting
    // value.
    RunDialog({L"expect 2770", L"set 204 住宅1", L"set 202 2", L"click 32780", L"cancel"},
              {L"<drag 5,5>", L"40,30", L"<esc>"});
    std::vector<AcDbObjectId> refs = ModelSpace(AcDbBlockReference::desc());
    // The storeys and the roof must have moved into the one block: a leftover storey would raise
    // this count, and a leftover slab would show in the next check.
    ASSERT_EQ(refs.size(), 1u) << Transcript();
    EXPECT_TRUE(ModelSpace(AcDb3dSolid::desc()).empty());
    AcDbObjectPointer<AcDbBlockReference> pRef(refs[0], AcDb::kForRead);
    EXPECT_EQ(pRef->position(), AcGePoint3d(40, 30, 0));
    // The scale of 2 is already in the nested storeys, so the outer reference stays at 1;
    // otherwise the building would be scaled twice.
    EXPECT_EQ(pRef->scaleFactors().sx, 1.0);
    AcDbObjectPointer<AcDbBlockTableRecord> pBlock(pRef->blockTableRecord(), AcDb::kForRead);
    EXPECT_TRUE(pBlock->isAnonymous());
    std::vector<double> storeyZ;
    int solids = 0, parapets = 0;
    AcDbBlockTableRecordIterator* pIter = nullptr;
    pBlock->newIterator(pIter);
    for (; !pIter->done(); pIter->step()) {
        AcDbEntity* pEnt = nullptr;
        pIter->getEntity(pEnt, AcDb::kForRead);
        if (auto* pStorey = AcDbBlockReference::cast(pEnt)) {
            // Heights are collected in the block's own order, so the comparison after the loop
            // checks the stacking order as well. Each storey is 3 × 2 = 6 high, which gives 0, 6,
            // 12 up to 30.
            storeyZ.push_back(pStorey->position().z);
            EXPECT_EQ(pStorey->scaleFactors().sx, 2.0);
            EXPECT_EQ(pStorey->position().x, 0.0);  // the base point is the block's origin
        } else if (auto* pSolid = AcDb3dSolid::cast(pEnt)) {
            ++solids;
            AcDbExtents ext;
            pSolid->getGeomExtents(ext);
            EXPECT_NEAR(ext.minPoint().z, 36, 1e-9);  // the top storey's wall top: 30 + 3 × 2
            EXPECT_NEAR(ext.maxPoint().z, 37, 1e-9);  // slab 0.5 × 2
            EXPECT_NEAR(ext.minPoint().x, -1, 1e-6);  // eave 0.5 × 2
        } else if (AcDbPolyline::cast(pEnt)) {
            ++parapets;
        }
        pEnt->close();
    }
    delete pIter;
    EXPECT_EQ(storeyZ, (std::vector<double>{0, 6, 12, 18, 24, 30}));
    EXPECT_EQ(solids, 1);
    EXPECT_EQ(parapets, 1);
}

TEST_F(BuildingDialogTest, StoreyTextsTruncateAndOneStoreyStaysTheDraggedReference)
{
    struct Case {
        const wchar_t* storeys;
        size_t storeyRefs;
    };
    // The text 2.9 is cut to 2 storeys and not rounded to 3, and a text that is no number counts
    // as one storey. Each case leaves one reference in model space, so what tells them apart is
    // its block: the library block for a single storey, an anonymous one for more.
    for (const Case& c : std::initializer_list<Case>{{L"2.9", 2}, {L"1", 1}, {L"楼", 1}}) {
        RunDialog({L"expect 2770", L"set 208 " + std::wstring(c.storeys), L"set 204 住宅1", L"click 32780", L"cancel"},
                  {L"<drag 5,5>", L"100,0", L"<esc>"});
        std::vector<AcDbObjectId> refs = ModelSpace(AcDbBlockReference::desc());
        ASSERT_EQ(refs.size(), 1u) << hostsys::toUtf8(c.storeys);
        AcDbObjectPointer<AcDbBlockReference> pRef(refs[0], AcDb::kForRead);
        AcDbObjectPointer<AcDbBlockTableRecord> pBlock(pRef->blockTableRecord(), AcDb::kForRead);
        if (c.storeyRefs == 1) {
            EXPECT_STREQ(pBlock->name(), L"住宅1");
        } else {
            EXPECT_TRUE(pBlock->isAnonymous());
        }
        // Both are closed before the reference is opened for write, which would fail while it is
        // still open for read.
        pBlock.close();
        pRef.close();
        AcDbObjectPointer<AcDbEntity> pErase(refs[0], AcDb::kForWrite);
        // Erased so that the next case again finds exactly one reference.
        pErase->erase();
        pErase.close();
        hostscript::clearInput();
    }
}

TEST_F(BuildingDialogTest, TooManyStoreysOrANumberBeyondRangeInsertsNothing)
{
    // The first value converts without trouble and is refused for its size, the second fits a
    // double but not a 32-bit integer, and the third is beyond a double's range.
    for (const wchar_t* storeys : {L"1001", L"1e10", L"1e400"}) {
        // Drops output from earlier runs, so that the message found below belongs to this case.
        win::TakeOutput();
        RunDialog({L"expect 2770", L"set 208 " + std::wstring(storeys), L"set 204 住宅1", L"click 32780", L"cancel"},
                  {L"<drag 5,5>", L"100,0", L"<esc>"});
        // Even the dragged reference must be absent, although a point was supplied for it.
        EXPECT_TRUE(ModelSpace(AcDbBlockReference::desc()).empty()) << hostsys::toUtf8(storeys);
        std::wstring shown;
        for (const std::wstring& line : win::TakeOutput()) shown += line;
        EXPECT_NE(shown.find(L"层数"), std::wstring::npos) << hostsys::toUtf8(storeys);
        hostscript::clearInput();
    }
}

// When the anonymous block cannot be made (here the block table is held open), the storeys and the roof stay
// as they are instead of being erased.
TEST_F(BuildingDialogTest, FailedCompositionKeepsTheParts)
{
    // This single-storey run brings the block into the drawing while the table is still free, so
    // the next run needs the table just for the anonymous block. Its reference stays and is the 1
    // in the sum below.
    RunDialog({L"expect 2770", L"set 208 1", L"set 204 住宅1", L"click 32780", L"cancel"}, {L"0,0", L"<esc>"});
    AcDbBlockTable* pTable = nullptr;
    // While this reader holds the table, it cannot be opened for write, so no new block can be
    // added.
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getBlockTable(pTable, AcDb::kForRead), Acad::eOk);
    RunDialog({L"expect 2770", L"set 208 3", L"set 204 住宅1", L"click 32780", L"cancel"},
              {L"<drag 5,5>", L"50,0", L"<esc>"});
    pTable->close();
    // One reference from the first run and three separate storeys from the second.
    EXPECT_EQ(ModelSpace(AcDbBlockReference::desc()).size(), 1u + 3u) << Transcript();
    // The single storey got no roof, so the one slab belongs to the second run and has survived
    // the failed join.
    EXPECT_EQ(ModelSpace(AcDb3dSolid::desc()).size(), 1u);
}

}  // namespace
