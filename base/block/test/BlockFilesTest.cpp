/*
 * Tests moving block definitions between drawings: from a library file into the working drawing,
 * from a whole drawing into one block, and from the working drawing out to another database or
 * file. The tests compare entity counts and ids, and check that failures leave neither partial
 * blocks nor changed files behind.
 */
#include "base/block/test/BlockFixture.h"

#include <fstream>

#include "base/block/BlockFiles.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "sys/Utf8.h"

namespace {

// Answers -1 for a block that cannot be opened, so a missing block is not mistaken for an empty
// one.
int EntityCount(AcDbObjectId blockId)
{
    AcDbObjectPointer<AcDbBlockTableRecord> pBlock(blockId, AcDb::kForRead);
    if (pBlock.openStatus() != Acad::eOk) return -1;
    AcDbBlockTableRecordIterator* pIter = nullptr;
    pBlock->newIterator(pIter);
    int n = 0;
    for (; !pIter->done(); pIter->step()) ++n;
    delete pIter;
    return n;
}

using BlockFiles = BlockTest;

TEST_F(BlockFiles, ALibraryBlockComesInWithTheBlocksItNests)
{
    const CString lib = WriteLibrary();
    AcDbObjectId id;
    EXPECT_EQ(InSertBlockFromDwgToCurDb(lib, _T("SYMBOL"), id), 1);
    EXPECT_EQ(id, BlockId(WorkingDb(), L"SYMBOL"));
    // One line, one circle, four attribute definitions and one reference.
    EXPECT_EQ(EntityCount(id), 7);
    EXPECT_FALSE(BlockId(WorkingDb(), L"INNER").isNull());
}

TEST_F(BlockFiles, ABlockAlreadyThereAnswersZeroWithItsId)
{
    const CString lib = WriteLibrary();
    const AcDbObjectId first = ImportSymbol(lib);
    AcDbObjectId again;
    // Zero here means that nothing was imported, not that the id is missing.
    EXPECT_EQ(InSertBlockFromDwgToCurDb(lib, _T("SYMBOL"), again), 0);
    EXPECT_EQ(again, first);
}

TEST_F(BlockFiles, AMissingBlockOrFileAnswersZeroAndAddsNothing)
{
    const CString lib = WriteLibrary();
    // Two ways to fail: a readable library without the block, and a file that does not exist.
    struct Case {
        CString path;
        const wchar_t* block;
    } cases[] = {{lib, L"NOSUCH"}, {PathIn("missing.dwg"), L"SYMBOL"}};
    for (const Case& c : cases) {
        AcDbObjectId id;
        EXPECT_EQ(InSertBlockFromDwgToCurDb(c.path, c.block, id), 0) << c.block;
        EXPECT_TRUE(id.isNull());
        EXPECT_TRUE(BlockId(WorkingDb(), c.block).isNull());
    }
    // INNER is what a half-finished import of SYMBOL could have left behind.
    EXPECT_TRUE(BlockId(WorkingDb(), L"INNER").isNull());
}

TEST_F(BlockFiles, AWholeDrawingBecomesABlockOfTheGivenName)
{
    const CString lib = WriteLibrary();
    AcDbObjectId id;
    dist_blk_insertFromdwg(lib, _T("LIB"), id);
    EXPECT_EQ(id, BlockId(WorkingDb(), L"LIB"));
    // Only the single line counts; SYMBOL and INNER are definitions in the library, not entities
    // of its model space.
    EXPECT_EQ(EntityCount(id), 1) << "the library's model space";
    AcDbObjectId again;
    // The file does not exist, so this can succeed only if the name is looked up before the
    // drawing is read.
    dist_blk_insertFromdwg(PathIn("missing.dwg"), _T("LIB"), again);
    EXPECT_EQ(again, id) << "the present block is used";
}

TEST_F(BlockFiles, AnUnreadableDrawingLeavesNoEmptyBlockSoTheNextCallReadsItAgain)
{
    const CString path = PathIn("late.dwg");
    std::ofstream(hostsys::toUtf8(path.GetString()), std::ios::binary) << "not a drawing";
    AcDbObjectId id;
    dist_blk_insertFromdwg(path, _T("LATE"), id);
    EXPECT_TRUE(id.isNull());
    // An empty LATE left here would be taken as the present block by the second call, which would
    // then never read the valid file.
    EXPECT_TRUE(BlockId(WorkingDb(), L"LATE").isNull());
    WriteLibrary("late.dwg");
    dist_blk_insertFromdwg(path, _T("LATE"), id);
    EXPECT_FALSE(id.isNull());
    EXPECT_EQ(EntityCount(id), 1);
}

TEST_F(BlockFiles, BlocksAreCopiedOutWithTheirIconIntoADatabaseAndIntoAFile)
{
    const AcDbObjectId symbol = ImportSymbol(WriteLibrary());
    AcDbBlockTableRecord::PreviewIcon icon;
    // Three arbitrary bytes are enough, as only the icon's length is compared.
    for (Adesk::UInt8 byte : {1, 2, 3}) icon.append(byte);
    {
        // The scope closes the block again before it is copied.
        AcDbObjectPointer<AcDbBlockTableRecord> pBlock(symbol, AcDb::kForWrite);
        pBlock->setPreviewIcon(icon);
    }
    AcDbObjectIdArray ids;
    ids.append(symbol);

    // A complete default drawing with no document attached, separate from the working one.
    AcDbDatabase target(true, true);
    dist_blkrcd_insert(&target, ids);
    const AcDbObjectId copied = BlockId(&target, L"SYMBOL");
    EXPECT_EQ(EntityCount(copied), 7);
    {
        AcDbObjectPointer<AcDbBlockTableRecord> pCopy(copied, AcDb::kForRead);
        AcDbBlockTableRecord::PreviewIcon got;
        ASSERT_TRUE(pCopy->hasPreviewIcon());
        pCopy->getPreviewIcon(got);
        EXPECT_EQ(got.length(), 3);
    }

    const CString file = PathIn("target.dwg");
    {
        AcDbDatabase empty(true, true);
        // The file must exist beforehand, since the copy adds to a drawing it reads.
        ASSERT_EQ(empty.saveAs(file), Acad::eOk);
    }
    dist_blkrcd_insert(file, ids);
    // Built without default contents, as readDwgFile expects of the database it fills.
    AcDbDatabase reread(false, true);
    ASSERT_EQ(reread.readDwgFile(file), Acad::eOk);
    EXPECT_EQ(EntityCount(BlockId(&reread, L"SYMBOL")), 7);
    // The backup shows that the earlier file was kept when the new one was written.
    EXPECT_TRUE(std::filesystem::exists(m_dir / "target.bak"));
}

TEST_F(BlockFiles, CopyingIntoAFileThatCannotBeReadLeavesItAlone)
{
    const CString path = PathIn("broken.dwg");
    std::ofstream(hostsys::toUtf8(path.GetString()), std::ios::binary) << "broken";
    AcDbObjectIdArray ids;
    ids.append(ImportSymbol(WriteLibrary()));
    dist_blkrcd_insert(path, ids);
    std::ifstream in(hostsys::toUtf8(path.GetString()), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The bytes must be the same as before, so the failed read was not followed by a save.
    EXPECT_EQ(text, "broken");
}

}  // namespace
