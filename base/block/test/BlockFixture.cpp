/*
 * Sets up a clean drawing for each test and provides the library file and lookups the block tests
 * share. SetUp clears whatever an earlier test left in the host, then WriteLibrary builds a
 * drawing in a database of its own and saves it. ImportSymbol brings that file's SYMBOL into the
 * working drawing, where BlockId, AddToSpace and ModelSpaceIds operate.
 */
#include "base/block/test/BlockFixture.h"

#include "base/block/BlockFiles.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"
#include "ed/AcApDocManager.h"
#include "ed/hostonly/HostScript.h"
#include "testsupport/SuiteTest.h"

namespace {

// Takes the tag before the text, while the constructor wants the text first.
AcDbAttributeDefinition* AttDef(double x, double y, const wchar_t* tag, const wchar_t* text)
{
    AcDbAttributeDefinition* pDef = new AcDbAttributeDefinition(AcGePoint3d(x, y, 0), text, tag, L"prompt");
    pDef->setHeight(2.5);
    return pDef;
}

}  // namespace

void BlockTest::SetUp()
{
    hostscript::clearInput();
    // The result is dropped on purpose: taking the transcript discards messages of an earlier
    // test.
    hostscript::takeTranscript();
    acDocManager->reset();
    m_dir = suite::TestDir();
}

void BlockTest::TearDown() { acDocManager->reset(); }

CString BlockTest::PathIn(const char* fileName) const { return CString((m_dir / fileName).wstring().c_str()); }

std::wstring BlockTest::Transcript() { return hostscript::takeTranscript(); }

CString BlockTest::WriteLibrary(const char* fileName)
{
    AcDbDatabase lib(true, true);
    // INNER comes first because SYMBOL's nested reference needs its id.
    const AcDbObjectId inner =
        AddBlock(&lib, L"INNER", {new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1)});
    AcDbCircle* pHidden = new AcDbCircle(AcGePoint3d(50, 50, 0), AcGeVector3d::kZAxis, 2);
    pHidden->setVisibility(AcDb::kInvisible);
    AcDbAttributeDefinition* pHid = AttDef(1, 5, L"HID", L"h");
    pHid->setInvisible(true);
    AcDbAttributeDefinition* pKind = AttDef(1, 7, L"KIND", L"K");
    pKind->setConstant(true);
    // The order matters to the tests: the line is the first entity, and CODE, NUM and HID give the
    // order of a reference's attributes.
    AddBlock(&lib, L"SYMBOL",
             {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), pHidden, AttDef(1, 1, L"CODE", L"R1"),
              AttDef(1, 3, L"NUM", L"0"), pHid, pKind, new AcDbBlockReference(AcGePoint3d(20, 0, 0), inner)});
    AcDbBlockTableRecord* pModel = nullptr;
    // EXPECT is used because gtest's ASSERT macros return without a value and do not compile in a
    // function that answers one.
    EXPECT_EQ(acdbOpenObject(pModel, lib.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbLine* pLine = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    pModel->appendAcDbEntity(pLine);
    pLine->close();
    pModel->close();
    const CString path = PathIn(fileName);
    EXPECT_EQ(lib.saveAs(path), Acad::eOk);
    return path;
}

AcDbDatabase* WorkingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// Answers a null id when the table does not open or has no such name, which tests use to prove a
// block's absence.
AcDbObjectId BlockId(AcDbDatabase* pDb, const wchar_t* name)
{
    AcDbBlockTable* pTable = nullptr;
    AcDbObjectId id;
    if (pDb->getBlockTable(pTable, AcDb::kForRead) == Acad::eOk) {
        pTable->getAt(name, id);
        pTable->close();
    }
    return id;
}

AcDbObjectId AddToSpace(AcDbEntity* pEnt)
{
    AcDbBlockTableRecord* pSpace = nullptr;
    AcDbObjectId id;
    EXPECT_EQ(acdbOpenObject(pSpace, WorkingDb()->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(pSpace->appendAcDbEntity(id, pEnt), Acad::eOk);
    pSpace->close();
    // Closed so that tests can open the entity again through its id.
    pEnt->close();
    return id;
}

AcDbObjectId ImportSymbol(const CString& libPath)
{
    AcDbObjectId id;
    // Expects a fresh import, so it works once per drawing; a second call would get 0 for the
    // block already there.
    EXPECT_EQ(InSertBlockFromDwgToCurDb(libPath, _T("SYMBOL"), id), 1);
    return id;
}

AcDbObjectIdArray ModelSpaceIds()
{
    AcDbObjectIdArray ids;
    AcDbObjectPointer<AcDbBlockTableRecord> pSpace(WorkingDb()->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* pIter = nullptr;
    pSpace->newIterator(pIter);
    for (; !pIter->done(); pIter->step()) {
        AcDbObjectId id;
        // Only ids are read, so entities need not be opened.
        pIter->getEntityId(id);
        ids.append(id);
    }
    delete pIter;
    return ids;
}
