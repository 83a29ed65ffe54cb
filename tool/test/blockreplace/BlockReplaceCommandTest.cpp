// K37_TKTH1: the library block handed over replaces the picked references at the centre of their extents,
// on their layer, in their colour and with their scale factors; other picks are refused.
#include <gtest/gtest.h>

#include <memory>

#include "base/settings/DistOptbook.h"
#include "base/testing/BaseSession.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "ed/AcEdCommandStack.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "testsupport/DbFixture.h"
#include "tool/commands/BlockReplaceCommand.h"

namespace {

// Builds the form in which the scripted input names an entity at a selection prompt, for example
// <handle 2A>. A handle has at most 16 hexadecimal digits, so the buffer of 32 is ample.
std::wstring Handle(AcDbObjectId id)
{
    ACHAR text[32] = {0};
    id.handle().getIntoAsciiBuffer(text);
    return std::wstring(L"<handle ") + text + L">";
}

// Adds to the database's current space. Once appended, the entity belongs to the database, so it
// is closed and not deleted, and callers keep just the id.
AcDbObjectId AddToModelSpace(AcDbDatabase* db, AcDbEntity* entity)
{
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite);
    AcDbObjectId id;
    space->appendAcDbEntity(id, entity);
    space->close();
    entity->close();
    return id;
}

// Opens each entity of the current space for reading and closes it after the visit. A visitor must
// therefore neither close the entity nor keep the pointer, but copy what it needs.
template <class Visit>
void ForEachInModelSpace(Visit visit)
{
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, acdbHostApplicationServices()->workingDatabase()->currentSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        it->getEntity(entity, AcDb::kForRead);
        visit(entity);
        entity->close();
    }
    // The iterator is the caller's to delete, and it goes before the block table record it walks
    // is closed.
    delete it;
    space->close();
}

// Gives each test a library drawing on disk, the settings that point to it and the registered
// command.
class BlockReplace : public BaseSession {
protected:
    void SetUp() override
    {
        // The base session comes first, because the lines below use its root folder and its
        // command stack.
        BaseSession::SetUp();
        // The library drawing holds 新树, a line from (0,0) to (2,0).
        auto library = std::make_unique<AcDbDatabase>(true, true);
        AddBlock(library.get(), L"新树", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0))});
        const auto path = m_root / "新树库.dwg";
        // Despite its name, libraryFolder holds the full path of the drawing file; the same value
        // is passed to saveAs() below.
        g_Optbook.libraryFolder = CString(hostsys::windowsPath(path.string()).c_str());
        g_Optbook.libraryItem = L"新树";
        ASSERT_EQ(library->saveAs(g_Optbook.libraryFolder), Acad::eOk);
        acedRegCmds->addCommand(L"BLOCKREPLACETEST", L"_K37_TKTH1", L"K37_TKTH1", ACRX_CMD_MODAL, cmdBlockReplace);
    }
    void TearDown() override
    {
        // The command group is removed while the session still exists, in the reverse order of
        // SetUp().
        acedRegCmds->removeGroup(L"BLOCKREPLACETEST");
        BaseSession::TearDown();
    }
    // A reference of a 4 by 2 block whose extents run from its insertion point.
    AcDbObjectId AddOldReference(AcGePoint3d at, double scale, const wchar_t* layer, int color)
    {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        AcDbBlockTable* table = nullptr;
        db->getBlockTable(table, AcDb::kForRead);
        AcDbObjectId block;
        // The block is defined on the first call and reused by later ones, so both references
        // point to one definition. The table is closed before AddBlock() adds to it.
        const bool has = table->getAt(L"旧树", block) == Acad::eOk;
        table->close();
        if (!has) block = AddBlock(db, L"旧树", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 2, 0))});
        auto* reference = new AcDbBlockReference(at, block);
        reference->setScaleFactors(AcGeScale3d(scale, scale, scale));
        static_cast<AcDbEntity*>(reference)->setLayer(AddLayer(layer));
        reference->setColorIndex(static_cast<Adesk::UInt16>(color));
        return AddToModelSpace(db, reference);
    }
};

TEST_F(BlockReplace, PickedReferencesGiveWayToTheLibraryBlock)
{
    // The block is 4 by 2 from its insertion point. At scale 1 from (10, 10) the centre is (12,
    // 11); at scale 2 from (50, 0) the extents are 8 by 4 and the centre is (54, 2).
    const AcDbObjectId first = AddOldReference(AcGePoint3d(10, 10, 0), 1, L"树", 3);
    const AcDbObjectId second = AddOldReference(AcGePoint3d(50, 0, 0), 2, L"灌木", 5);
    const AcDbObjectId line = AddLine(0, 0, 5, 5);
    // A line is no reference: nothing is selected and the command ends.
    ASSERT_TRUE(Run({L"K37_TKTH1", Handle(line), L""})) << hostsys::toUtf8(Transcript());
    // Both references are handled in one run of the command. An empty entry follows each pick, and
    // one more ends the input.
    ASSERT_TRUE(Run({L"K37_TKTH1", Handle(first), L"", Handle(second), L"", L""})) << hostsys::toUtf8(Transcript());
    EXPECT_NE(Transcript().find(L"选择需要被替换的图块或图块样例"), std::wstring::npos);
    // The old references are erased, so opening them by their ids has to fail.
    AcDbEntity* gone = nullptr;
    EXPECT_NE(acdbOpenObject(gone, first, AcDb::kForRead), Acad::eOk);
    EXPECT_NE(acdbOpenObject(gone, second, AcDb::kForRead), Acad::eOk);
    AcDbEntity* kept = nullptr;
    ASSERT_EQ(acdbOpenObject(kept, line, AcDb::kForRead), Acad::eOk) << "no reference: not replaced";
    kept->close();

    // Holds copies of the values, as the entities are closed again once visited.
    struct Seen {
        AcGePoint3d at;
        double scale;
        std::string layer;
        int color;
    };
    std::vector<Seen> seen;
    ForEachInModelSpace([&](AcDbEntity* entity) {
        auto* reference = AcDbBlockReference::cast(entity);
        // cast() returns null for anything but a block reference, which passes over the line that
        // was kept.
        if (!reference) return;
        AcDbBlockTableRecord* block = nullptr;
        acdbOpenObject(block, reference->blockTableRecord(), AcDb::kForRead);
        const ACHAR* name = nullptr;
        // The name belongs to the open record, so it is compared before the record is closed.
        block->getName(name);
        EXPECT_STREQ(name, L"新树");
        block->close();
        // layer() returns a newly allocated string, released below after its text has been copied
        // into the entry.
        ACHAR* layer = entity->layer();
        seen.push_back(
            {reference->position(), reference->scaleFactors().sx, hostsys::toUtf8(layer), entity->colorIndex()});
        acutDelString(layer);
    });
    // Exactly two also rules out leftovers of the old references, and it guards the indexing
    // below.
    ASSERT_EQ(seen.size(), 2u);
    // The insertion point of the new block lands on the centre of the old extents. The new block's
    // own centre plays no part: its line runs from (12, 11) to the right.
    EXPECT_EQ(seen[0].at, AcGePoint3d(12, 11, 0));
    EXPECT_EQ(seen[0].layer, "树");
    EXPECT_EQ(seen[0].color, 3);
    EXPECT_EQ(seen[1].at, AcGePoint3d(54, 2, 0));
    EXPECT_DOUBLE_EQ(seen[1].scale, 2);
    EXPECT_EQ(seen[1].layer, "灌木");
    EXPECT_EQ(seen[1].color, 5);
}

TEST_F(BlockReplace, AMissingLibraryBlockEndsAtOnce)
{
    // The library drawing is still there, but it has no block of this name.
    g_Optbook.libraryItem = L"无此块";
    ASSERT_TRUE(Run({L"K37_TKTH1"})) << hostsys::toUtf8(Transcript());
    // The selection prompt must not appear at all, so the library block is looked up before the
    // user is asked to pick anything.
    EXPECT_EQ(Transcript().find(L"选择需要被替换的图块或图块样例"), std::wstring::npos);
}

}  // namespace
