// Attributes of a new reference, the associative hatch, and renames in memory and on disk.
#include <gtest/gtest.h>

#include <memory>

#include "base/entity/EntityOps.h"
#include "base/testing/BaseSession.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"
#include "symbolchooser/library/BlockEdits.h"
#include "sys/WinPath.h"

namespace {

class BlockEditsTest : public BaseSession {
protected:
    // Adds a block holding the given entities, which the database owns from then on. The record
    // joins the table before entities are appended, so that they become part of the database, and
    // everything is closed on return so the code under test can open it.
    static AcDbObjectId AddBlock(AcDbDatabase* pDb, const wchar_t* name, std::vector<AcDbEntity*> entities)
    {
        AcDbBlockTable* pTable = nullptr;
        pDb->getBlockTable(pTable, AcDb::kForWrite);
        auto* pBlock = new AcDbBlockTableRecord();
        pBlock->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(pTable->add(id, pBlock), Acad::eOk);
        pTable->close();
        for (AcDbEntity* pEnt : entities) {
            pBlock->appendAcDbEntity(pEnt);
            pEnt->close();
        }
        pBlock->close();
        return id;
    }

    // Places the definition at (0, y), so that each one can be told apart by height after the
    // reference's transform. The caller hands the new object to AddBlock.
    static AcDbAttributeDefinition* Def(const wchar_t* tag, const wchar_t* text, double y, bool constant = false)
    {
        auto* pDef = new AcDbAttributeDefinition(AcGePoint3d(0, y, 0), text, tag, L"prompt");
        pDef->setHeight(2);
        pDef->setConstant(constant);
        return pDef;
    }

    static AcDbDatabase* Working() { return acdbHostApplicationServices()->workingDatabase(); }
};

// The middle definition is constant, so it must appear neither among the tags nor among the
// reference's attributes: three definitions give two of each, in the order they were appended.
TEST_F(BlockEditsTest, VariableAttributesGetTheirDefaultsInBlockOrder)
{
    AcDbObjectId blockId =
        AddBlock(Working(), L"标志", {Def(L"编号", L"A-1", 0), Def(L"类型", L"常量", 3, true), Def(L"名称", L"亭", 6)});
    CStringArray tags, prompts, defaults;
    EXPECT_NE(GetBlockAttributeDefs(blockId, tags, prompts, defaults), 0);
    ASSERT_EQ(tags.GetSize(), 2);
    AcDbObjectId refId;
    AddBlockAttributes(blockId, refId, AcGePoint3d(100, 50, 0), AcGeScale3d(2, 2, 2), 0, 1);
    // The open succeeds only if AddBlockAttributes has closed the new reference.
    AcDbObjectPointer<AcDbBlockReference> pRef(refId, AcDb::kForRead);
    ASSERT_EQ(pRef.openStatus(), Acad::eOk);
    EXPECT_EQ(pRef->position(), AcGePoint3d(100, 50, 0));
    std::unique_ptr<AcDbObjectIterator> pIter(pRef->attributeIterator());
    std::vector<std::pair<std::wstring, AcGePoint3d>> atts;
    for (pIter->start(); !pIter->done(); pIter->step()) {
        auto* pAtt = AcDbAttribute::cast(pIter->entity());
        atts.push_back({pAtt->textStringConst(), pAtt->position()});
    }
    ASSERT_EQ(atts.size(), 2u);
    EXPECT_EQ(atts[0].first, L"A-1");
    EXPECT_EQ(atts[1].first, L"亭");
    // The definition at (0, 6), scaled by 2 and moved by (100, 50), lands at (100, 62).
    EXPECT_EQ(atts[1].second, AcGePoint3d(100, 62, 0));  // placed by the reference's transform
}

// An empty block and a null id both count as having no definitions, and a null id must not create
// a reference: refId stays null.
TEST_F(BlockEditsTest, BlockWithoutDefinitionsOrIdGetsNothing)
{
    AcDbObjectId blockId = AddBlock(Working(), L"空", {});
    CStringArray tags, prompts, defaults;
    EXPECT_EQ(GetBlockAttributeDefs(blockId, tags, prompts, defaults), 0);
    EXPECT_EQ(GetBlockAttributeDefs(AcDbObjectId::kNull, tags, prompts, defaults), 0);
    AcDbObjectId refId;
    AddBlockAttributes(AcDbObjectId::kNull, refId, AcGePoint3d(0, 0, 0), AcGeScale3d(1, 1, 1), 0, 1);
    EXPECT_TRUE(refId.isNull());
}

TEST_F(BlockEditsTest, HatchIsAssociatedWithItsBoundary)
{
    auto* pSquare = new AcDbPolyline();
    const AcGePoint2d corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int i = 0; i < 4; ++i) pSquare->addVertexAt(i, corners[i]);
    pSquare->setClosed(true);
    pSquare->setDatabaseDefaults();
    AcDbObjectId outer;
    AddEntToDb(pSquare, outer);
    // The inner list stays empty, so the square is the hatch's single loop.
    AcDbObjectIdArray outerIds, innerIds;
    outerIds.append(outer);
    CreateAssocHatch(_T("ANSI31"), outerIds, innerIds, 3, 0.5, 2.0);
    AcDbObjectPointer<AcDbPolyline> pBoundary(outer, AcDb::kForRead);
    // The hatch is found through its boundary: an associative hatch registers itself as a
    // persistent reactor there, so exactly one reactor is both the proof of the link and the way
    // to the hatch's id.
    const AcDbObjectIdArray reactors = pBoundary->persistentReactorIds();
    ASSERT_EQ(reactors.length(), 1);
    AcDbObjectId hatchId = reactors[0];
    pBoundary.close();
    AcDbObjectPointer<AcDbHatch> pHatch(hatchId, AcDb::kForRead);
    ASSERT_EQ(pHatch.openStatus(), Acad::eOk);
    EXPECT_STREQ(pHatch->patternName(), L"ANSI31");
    EXPECT_TRUE(pHatch->associative());
    EXPECT_EQ(pHatch->colorIndex(), 3);
    EXPECT_DOUBLE_EQ(pHatch->patternScale(), 2.0);
}

// The refusal must leave the old name in place, which the second rename relies on: 甲 can become 丙
// only if it still exists. A source name that is not in the table also gives false.
TEST_F(BlockEditsTest, RenameOntoAUsedNameChangesNothing)
{
    AddBlock(Working(), L"甲", {});
    AddBlock(Working(), L"乙", {});
    EXPECT_FALSE(RenameBlockInDb(Working(), _T("甲"), _T("乙")));
    EXPECT_NE(Transcript().find(L"该块名已被使用"), std::wstring::npos);
    EXPECT_TRUE(RenameBlockInDb(Working(), _T("甲"), _T("丙")));
    AcDbBlockTable* pTable = nullptr;
    Working()->getBlockTable(pTable, AcDb::kForRead);
    EXPECT_TRUE(pTable->has(L"丙"));
    EXPECT_FALSE(pTable->has(L"甲"));
    pTable->close();
    EXPECT_FALSE(RenameBlockInDb(Working(), _T("没有"), _T("丁")));
}

// A leading star would make the name look anonymous, and the other two hold characters that symbol
// names may not contain. Each refusal prints its own reason and keeps 甲, so the next case starts
// from the same table.
TEST_F(BlockEditsTest, ANameThatWouldHideTheBlockOrThatTheHostRefusesChangesNothing)
{
    AddBlock(Working(), L"甲", {});
    struct Case {
        const wchar_t *name, *message;
    };
    for (const Case& c : {Case{L"*U1", L"块名不能以 * 开头"}, Case{L"a|b", L"块名中有不能使用的字符"},
                          Case{L"a<b>", L"块名中有不能使用的字符"}}) {
        EXPECT_FALSE(RenameBlockInDb(Working(), _T("甲"), c.name)) << hostsys::toUtf8(c.name);
        EXPECT_NE(Transcript().find(c.message), std::wstring::npos) << hostsys::toUtf8(c.name);
        AcDbBlockTable* pTable = nullptr;
        Working()->getBlockTable(pTable, AcDb::kForRead);
        EXPECT_TRUE(pTable->has(L"甲")) << hostsys::toUtf8(c.name);
        pTable->close();
    }
    // An empty answer means the name is accepted; blanks, a hyphen and brackets are allowed.
    EXPECT_EQ(BlockNameRefusal(L"门-1 (旧)"), CString()) << "an ordinary name";
}

// Two blocks are saved so that one file serves both outcomes. The refused rename comes first,
// because the check that no backup exists would mean nothing after a successful one.
TEST_F(BlockEditsTest, RenameOnDiskKeepsABackup)
{
    // The first argument asks for a default drawing, which supplies the block table that AddBlock
    // needs; the second keeps the database apart from any document.
    auto pDb = std::make_unique<AcDbDatabase>(true, true);
    AddBlock(pDb.get(), L"树1", {});
    AddBlock(pDb.get(), L"树2", {});
    const auto file = m_root / "trees.dwg";
    CString path(hostsys::windowsPath(file.string()).c_str());
    ASSERT_EQ(pDb->saveAs(path), Acad::eOk);
    // The database in memory goes before the file is renamed in, so that the checks below depend
    // on the disk alone.
    pDb.reset();
    EXPECT_EQ(RenameBlockInDwg(path, _T("树1"), _T("树2")), 0);
    EXPECT_NE(Transcript().find(L"该块名已被使用"), std::wstring::npos);
    EXPECT_FALSE(std::filesystem::exists(m_root / "trees.bak"));
    EXPECT_EQ(RenameBlockInDwg(path, _T("树1"), _T("香樟")), 1);
    EXPECT_TRUE(std::filesystem::exists(m_root / "trees.bak"));
    // Built empty because readDwgFile fills it. Reading into a fresh database proves that the new
    // name reached the file.
    AcDbDatabase back(false, true);
    ASSERT_EQ(back.readDwgFile(path), Acad::eOk);
    AcDbBlockTable* pTable = nullptr;
    back.getBlockTable(pTable, AcDb::kForRead);
    EXPECT_TRUE(pTable->has(L"香樟"));
    EXPECT_FALSE(pTable->has(L"树1"));
    pTable->close();
    // The added letter makes a path that was never written, so a drawing that cannot be read also
    // answers 0.
    EXPECT_EQ(RenameBlockInDwg(path + _T("x"), _T("树2"), _T("松")), 0);
}

}  // namespace
