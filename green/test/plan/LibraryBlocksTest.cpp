// Library blocks on base's session: a block copied in from a library drawing, the drawing's own
// definition kept, missing files and blocks refused, and the references of one block.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "base/entity/EntityOps.h"
#include "base/testing/BaseSession.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "green/plan/LibraryBlocks.h"
#include "sys/WinPath.h"
#include "testsupport/DbFixture.h"

namespace {

using LibraryBlocks = BaseSession;

// Blocks are built with different numbers of these circles, so that EntityCount can tell one
// definition of a name from another.
AcDbCircle* Circle(double radius) { return new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, radius); }

// The number of entities of the block record.
int EntityCount(AcDbObjectId recordId)
{
    AcDbObjectPointer<AcDbBlockTableRecord> record(recordId, AcDb::kForRead);
    AcDbBlockTableRecordIterator* pIt = nullptr;
    // The iterator is allocated for the caller, who has to delete it after the walk.
    record->newIterator(pIt);
    int n = 0;
    for (; !pIt->done(); pIt->step()) ++n;
    delete pIt;
    return n;
}

// A failed append is reported by EXPECT, which does not stop the test, so the id is returned in
// either case.
AcDbObjectId Reference(AcDbObjectId block)
{
    AcDbBlockReference* pRef = new AcDbBlockReference(AcGePoint3d(0, 0, 0), block);
    pRef->setDatabaseDefaults();
    AcDbObjectId id;
    EXPECT_EQ(AddEntToDb(pRef, id), 1);
    return id;
}

TEST_F(LibraryBlocks, ABlockComesFromTheLibraryUnlessTheDrawingHasItsOwn)
{
    const CString library(hostsys::windowsPath((m_root / "lib.dwg").string()).c_str());
    {
        // A default drawing without a document, so it can take blocks and be saved beside the
        // session's own drawing. The scope ends its life before the import, which then has only
        // the saved file to read.
        auto pLib = std::make_unique<AcDbDatabase>(true, true);
        AddBlock(pLib.get(), L"草坪", {Circle(1), Circle(2)});
        AddBlock(pLib.get(), L"花1", {Circle(1)});
        ASSERT_EQ(pLib->saveAs(library), Acad::eOk);
    }
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    // Three circles against the library's one under the same name: the count shows which
    // definition an import returned.
    const AcDbObjectId own = AddBlock(pDb, L"花1", {Circle(1), Circle(2), Circle(3)});

    AcDbObjectId lawn;
    ASSERT_EQ(ImportLibraryBlock(library, _T("草坪"), lawn), 1);
    EXPECT_EQ(EntityCount(lawn), 2);
    AcDbObjectId flower;
    // Success is reported although nothing is copied. The id shows that the existing record was
    // used, and the count of 3 that the library's version did not overwrite it.
    ASSERT_EQ(ImportLibraryBlock(library, _T("花1"), flower), 1);
    EXPECT_EQ(flower, own);
    EXPECT_EQ(EntityCount(flower), 3);

    AcDbObjectId untouched;
    // First the file exists but lacks the block, then the path itself names no file. Both give 0
    // and must leave the id as it was, which is null here.
    EXPECT_EQ(ImportLibraryBlock(library, _T("竹子"), untouched), 0);
    EXPECT_EQ(ImportLibraryBlock(library + _T("x"), _T("竹子"), untouched), 0);
    EXPECT_TRUE(untouched.isNull());

    AcDbObjectId found;
    FindBlockRecord(_T("草坪"), found);
    EXPECT_EQ(found, lawn);
    // The id still holds the lawn from the look-up before, so the null result shows that a failed
    // look-up clears it.
    FindBlockRecord(_T("竹子"), found);
    EXPECT_TRUE(found.isNull());
}

TEST_F(LibraryBlocks, ABlockOfTheDrawingNeedsNoLibraryFile)
{
    // Both the drawing's own definition and one brought in earlier from a library file since moved.
    const CString library(hostsys::windowsPath((m_root / "moved.dwg").string()).c_str());
    {
        auto pLib = std::make_unique<AcDbDatabase>(true, true);
        AddBlock(pLib.get(), L"草坪", {Circle(1), Circle(2)});
        ASSERT_EQ(pLib->saveAs(library), Acad::eOk);
    }
    AcDbObjectId lawn;
    ASSERT_EQ(ImportLibraryBlock(library, _T("草坪"), lawn), 1);
    const AcDbObjectId own = AddBlock(acdbHostApplicationServices()->workingDatabase(), L"花1", {Circle(1)});
    // From here on the path leads nowhere, so a result of 1 can only come from the definitions
    // already in the drawing. The file has to stay until the first import above is done.
    std::filesystem::remove(m_root / "moved.dwg");

    AcDbObjectId again, flower;
    EXPECT_EQ(ImportLibraryBlock(library, _T("草坪"), again), 1);
    EXPECT_EQ(again, lawn);
    EXPECT_EQ(ImportLibraryBlock(library, _T("花1"), flower), 1);
    EXPECT_EQ(flower, own);
}

TEST_F(LibraryBlocks, TheReferencesOfOneBlockAreAppended)
{
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    const AcDbObjectId a = AddBlock(pDb, L"A", {Circle(1)});
    const AcDbObjectId b = AddBlock(pDb, L"B", {Circle(1)});
    const AcDbObjectId first = Reference(a);
    Reference(b);
    const AcDbObjectId second = Reference(a);
    AcDbObjectIdArray refs;
    // The array starts with an unrelated id, so the test can tell appending from replacing.
    refs.append(b);
    CollectBlockReferences(a, refs);
    // Three is the starting id plus the two references to a. The reference to b, created between
    // them, is passed over, and the others keep their order of creation.
    ASSERT_EQ(refs.length(), 3);
    EXPECT_EQ(refs[1], first);
    EXPECT_EQ(refs[2], second);
}

}  // namespace
