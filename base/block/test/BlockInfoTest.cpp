/*
 * Tests what can be asked of and done to blocks already in the drawing: names, colour, size,
 * clones and references of the same block. Most tests import SYMBOL with its nested INNER and
 * place references through Insert. Outputs are often preset to a recognisable value, so that a
 * check can tell an answer from an untouched variable.
 */
#include "base/block/test/BlockFixture.h"

#include "base/block/BlockInfo.h"
#include "base/block/BlockRefs.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"

namespace {

using BlockInfo = BlockTest;

// Uses the plain insertion, so these references carry no attributes.
AcDbObjectId Insert(AcDbObjectId blockId, double x = 0)
{
    AcDbObjectId refId;
    InsertBlockRef(blockId, refId, AcGePoint3d(x, 0, 0), 1.0, 0.0);
    return refId;
}

// The block must hold at least one entity. For SYMBOL that is the line, for INNER the circle.
int ColourOfFirstEntity(AcDbObjectId blockId)
{
    AcDbObjectPointer<AcDbBlockTableRecord> pBlock(blockId, AcDb::kForRead);
    AcDbBlockTableRecordIterator* pIter = nullptr;
    pBlock->newIterator(pIter);
    AcDbEntity* pEnt = nullptr;
    pIter->getEntity(pEnt, AcDb::kForRead);
    const int colour = pEnt->colorIndex();
    pEnt->close();
    delete pIter;
    return colour;
}

TEST_F(BlockInfo, NamesAnswerOnlyForTheirKindOfObject)
{
    const AcDbObjectId symbol = ImportSymbol(WriteLibrary());
    const AcDbObjectId ref = Insert(symbol);
    CString name;
    EXPECT_EQ(GetNameByRcdId(symbol, name), 1);
    EXPECT_EQ(name, _T("SYMBOL"));
    // Emptied so that the next answer cannot be the one left from the definition.
    name.Empty();
    EXPECT_EQ(GetNameByRefId(ref, name), 1);
    EXPECT_EQ(name, _T("SYMBOL"));
    EXPECT_EQ(GetNameByRcdId(ref, name), 0);
    EXPECT_EQ(GetNameByRefId(symbol, name), 0);
    EXPECT_EQ(dist_rcd_getName(symbol), _T("SYMBOL"));
    EXPECT_EQ(dist_rcd_getName(ref), _T(""));
    AcDbObjectId blockId;
    dist_rcd_getId(ref, blockId);
    EXPECT_EQ(blockId, symbol);
    // Preset to an id that is no block, to show that a wrong kind of object leaves the output
    // alone.
    AcDbObjectId untouched = ref;
    dist_rcd_getId(symbol, untouched);
    EXPECT_EQ(untouched, ref);
}

TEST_F(BlockInfo, ColouringABlockColoursTheBlocksItNests)
{
    const AcDbObjectId symbol = ImportSymbol(WriteLibrary());
    // Only SYMBOL is passed; INNER is reached through the reference inside it.
    dist_blkrcd_setColorIndex(symbol, 3);
    EXPECT_EQ(ColourOfFirstEntity(symbol), 3);
    EXPECT_EQ(ColourOfFirstEntity(BlockId(WorkingDb(), L"INNER")), 3);
}

TEST_F(BlockInfo, TheSizeLeavesOutInvisibleEntitiesWithAMessage)
{
    const AcDbObjectId symbol = ImportSymbol(WriteLibrary());
    // Drains earlier messages, so the text found below comes from the size call.
    Transcript();
    // The odd start value shows that the base point is overwritten with the block's origin.
    AcGePoint3d base(9, 9, 9);
    AcDbExtents ext;
    dist_blkrcd_getSize(symbol, base, ext);
    EXPECT_TRUE(base.isEqualTo(AcGePoint3d(0, 0, 0)));
    // The message says that hidden objects were found in the block.
    EXPECT_NE(Transcript().find(L"发现块中包含隐藏对象"), std::wstring::npos);
    // The line, the texts and the nested circle at (20, 0); not the invisible circle at (50, 50).
    EXPECT_NEAR(ext.minPoint().x, 0, 1e-9);
    // The nested circle has its centre at x = 20 and radius 1.
    EXPECT_NEAR(ext.maxPoint().x, 21, 1e-9);
    // The highest definition sits at y = 7 with text height 2.5, while the invisible circle would
    // reach y = 52.
    EXPECT_LT(ext.maxPoint().y, 20);
}

TEST_F(BlockInfo, ABlockOfInvisibleEntitiesLeavesTheExtentsAsTheyWere)
{
    AcDbCircle* pHidden = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5);
    pHidden->setVisibility(AcDb::kInvisible);
    AcDbBlockTableRecord* pBlock = new AcDbBlockTableRecord();
    pBlock->setName(L"HIDDEN");
    AcDbBlockTable* pTable = nullptr;
    WorkingDb()->getBlockTable(pTable, AcDb::kForWrite);
    AcDbObjectId blockId;
    // The block joins the table before it gets its entity, so the circle is appended to a block
    // that is already in the database.
    pTable->add(blockId, pBlock);
    pTable->close();
    pBlock->appendAcDbEntity(pHidden);
    pHidden->close();
    pBlock->close();
    Transcript();
    AcGePoint3d base;
    // Starts with valid extents, because an unchanged box is the expected result.
    AcDbExtents ext(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 2, 0));
    dist_blkrcd_getSize(blockId, base, ext);
    EXPECT_TRUE(ext.minPoint().isEqualTo(AcGePoint3d(1, 1, 0)));
    EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(2, 2, 0)));
    // Compared as a whole, so the message must appear exactly once.
    EXPECT_EQ(Transcript(), L"\n发现块中包含隐藏对象");
}

TEST_F(BlockInfo, ClonesGoIntoTheOwnerWithWhatTheirOriginalsOwn)
{
    const AcDbObjectId symbol = ImportSymbol(WriteLibrary());
    AcDbObjectId ref;
    InsertBlkRefByRcd(symbol, ref, AcGePoint3d(0, 0, 0), 1.0, 0.0, Texts({L"CODE"}), Texts({L"C9"}));
    const AcDbObjectId line = AddToSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0)));
    // No owner is given, so the clone goes to the current space, here model space.
    const AcDbObjectId clone = CloneEntity(ref);
    ASSERT_FALSE(clone.isNull());
    EXPECT_NE(clone, ref);
    {
        AcDbObjectPointer<AcDbBlockReference> pClone(clone, AcDb::kForRead);
        // CODE, NUM and HID were cloned along with the reference that owns them.
        EXPECT_EQ(pClone->numAttributes(), 3);
        EXPECT_EQ(pClone->ownerId(), WorkingDb()->modelSpaceId());
    }
    AcDbObjectIdArray originals, clones;
    originals.append(ref);
    originals.append(line);
    CloneEntity(originals, clones);
    ASSERT_EQ(clones.length(), 2);
    // The order of the clones is left open; they only must not be the originals.
    EXPECT_FALSE(originals.contains(clones[0]) || originals.contains(clones[1]));
    // The reference, the line, the single clone and the two clones from the array.
    EXPECT_EQ(ModelSpaceIds().length(), 5);
}

TEST_F(BlockInfo, ReferencesOfTheSameBlocksAreFoundInTheWholeDrawing)
{
    const AcDbObjectId symbol = ImportSymbol(WriteLibrary());
    const AcDbObjectId inner = BlockId(WorkingDb(), L"INNER");
    const AcDbObjectId a = Insert(symbol), b = Insert(inner, 5), c = Insert(symbol, 10), d = Insert(inner, 15);
    AddToSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0)));
    AcDbObjectIdArray given, blocks;
    CStringArray names;
    // SYMBOL is given twice, through c and a, and must be listed once. As c comes first, SYMBOL
    // precedes INNER.
    for (const AcDbObjectId& id : {c, a, b}) given.append(id);
    dist_blkrcd_getbyRef(given, blocks, names);
    ASSERT_EQ(blocks.length(), 2);
    EXPECT_EQ(blocks[0], symbol);
    EXPECT_EQ(names[1], _T("INNER"));

    AcDbObjectIdArray only, same;
    only.append(a);
    // A reference of INNER is put in beforehand; it must be gone from the result, which holds just
    // SYMBOL's two references.
    same.append(d);
    dist_blk_getBySameName(only, same);
    ASSERT_EQ(same.length(), 2) << "emptied first";
    EXPECT_TRUE(same.contains(a) && same.contains(c));
}

}  // namespace
