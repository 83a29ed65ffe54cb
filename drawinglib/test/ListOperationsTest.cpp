// The list view's operations on the library drawing: insertion settings for the selected blocks, deleting
// blocks (one the drawing still uses stays), renaming (the new name goes on), and the hand-over to the
// block replacement.
#include <gtest/gtest.h>

#include <fstream>

#include "drawinglib/test/DrawinglibFixture.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbCurves.h"
#include "drawinglib/DrawinglibExport.h"
#include "drawinglib/commands/InsertBlockCommand.h"
#include "drawinglib/module/InsertionState.h"
#include "drawinglib/commands/PaneCommands.h"
#include "base/util/HostWrappers.h"
#include "ed/AcEdCommandStack.h"
#include "testsupport/DbFixture.h"
#include "drawinglib/ui/BlockIconRefresh.h"
#include "drawinglib/ui/DockPane.h"
#include "ed/AcApDocManager.h"
#include "drawinglib/ui/LibraryPane.h"
#include "drawinglib/ui/MyListView.h"
#include "symbolchooser/library/LibraryBlocks.h"
#include "sys/Profile.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "win/hostonly/DialogScript.h"
#include "win/hostonly/HeadlessWin.h"

namespace {

// Looked up through the pane on each call, so that no test holds on to a view of an earlier pane.
drawinglib::CMyListView& View() { return *g_dockPane->m_dockDialog.GetListView(); }

// Reads the file on disk and not the list control, so a test sees what was saved. Names with an
// asterisk, such as the layout blocks, are left out.
std::string Names(const CString& drawing)
{
    std::string out;
    for (const LibraryBlock& block : ReadLibraryBlocks(drawing))
        if (block.name.Find(L'*') < 0) out += (out.empty() ? "" : ",") + hostsys::toUtf8(block.name.GetString());
    return out;
}

// Clears every item before setting the given ones, so that nothing selected earlier takes part.
// The mask keeps the other item states unchanged.
void Select(std::initializer_list<int> items)
{
    CListCtrl& list = View().GetListCtrl();
    for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, LVIS_SELECTED);
    for (int i : items) list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

// Goes through real mouse messages, so that the view's own handling of a click takes effect. The
// operations on the current block depend on that, while those on the selection need only Select.
void ClickItem(int index)
{
    CListCtrl& list = View().GetListCtrl();
    CRect r;
    ASSERT_TRUE(list.GetItemRect(index, &r, LVIR_ICON));
    win::Click(list.m_hWnd, r.CenterPoint().x, r.CenterPoint().y);
    win::PumpMessages();
}

// Lists a drawing with the blocks 甲, 乙 and 丙 at positions 0, 1 and 2. 甲 is in use inside that
// drawing, and the other two are free to be deleted.
class ListOperations : public DrawinglibTest {
protected:
    void SetUp() override
    {
        DrawinglibTest::SetUp();
        m_drawing = WriteLibraryDrawing("用户图库/新用户图/图例.dwg", {L"甲", L"乙", L"丙"});
        // 甲 is placed in the library drawing's own model space.
        AcDbDatabase db(false, true);
        // Read into a database built without default contents and tied to no document, so the
        // user's drawing takes no part in it.
        ASSERT_EQ(db.readDwgFile(m_drawing), Acad::eOk);
        AcDbBlockTable* table = nullptr;
        db.getBlockTable(table, AcDb::kForRead);
        AcDbObjectId first, model;
        table->getAt(L"甲", first);
        table->getAt(ACDB_MODEL_SPACE, model);
        // Only the ids are needed from here on, and they stay valid after the table is closed.
        table->close();
        AcDbBlockTableRecord* space = nullptr;
        acdbOpenObject(space, model, AcDb::kForWrite);
        auto* reference = new AcDbBlockReference(AcGePoint3d(0, 0, 0), first);
        space->appendAcDbEntity(reference);
        // Once appended, the reference belongs to the database and is closed, not deleted.
        reference->close();
        space->close();
        // Saved before the pane is pointed at the drawing, so that the pane reads the version in
        // which 甲 is used.
        ASSERT_EQ(db.saveAs(m_drawing), Acad::eOk);
        SetADCPathName(L"Sys\\Customer\\图库中心\\用户图库\\新用户图\\图例");
        ASSERT_EQ(View().GetListCtrl().GetItemCount(), 3);
    }
    CString m_drawing;
};

TEST_F(ListOperations, InsertionSettingsAreWrittenForEachSelectedBlock)
{
    Select({0, 2});
    // Two boxes are ticked before ok, which gives the two ones in "1,1,0". The box left alone
    // gives the zero.
    for (const wchar_t* action : {L"check 204", L"check 217", L"ok"}) win::DialogScript::Push(action);
    View().WriteInsertionSettings();
    const CString ini = CString(hostsys::windowsPath((LibraryFolder() / "dwglib.ini").string()).c_str());
    // The drawing's path below the library folder with a leading backslash, the same form the
    // insertion looks up.
    const CString section = L"\\用户图库\\新用户图\\图例.dwg";
    wchar_t value[64] = {};
    for (const wchar_t* block : {L"甲", L"丙"}) {
        GetPrivateProfileString(section, block, L"", value, 64, ini);
        EXPECT_STREQ(value, L"1,1,0") << hostsys::toUtf8(block);
    }
    // The default "none" tells a missing key from a written one: 乙 was not selected and must have
    // no entry at all.
    GetPrivateProfileString(section, L"乙", L"none", value, 64, ini);
    EXPECT_STREQ(value, L"none");
}

TEST_F(ListOperations, ABlockTheDrawingStillUsesIsNotDeleted)
{
    Select({0, 1});
    // Answers the question asked before deleting, which would otherwise have no reply in the
    // script.
    win::DialogScript::Push(L"answer 1");
    View().DeleteSelectedBlocks();
    // 乙 goes although 甲, handled in the same call, has to stay because of the reference made in
    // SetUp.
    EXPECT_EQ(Names(m_drawing), "甲,丙");
    EXPECT_EQ(ListTexts(View().GetListCtrl()), "甲,丙") << "the kept one stays listed";
}

TEST_F(ListOperations, ARenamedBlockGoesOnUnderItsNewName)
{
    // Clicked and not just selected, because renaming works on the view's current block.
    ClickItem(1);
    for (const wchar_t* action : {L"set 2706 新乙", L"ok"}) win::DialogScript::Push(action);
    View().RenameBlock();
    EXPECT_EQ(Names(m_drawing), "甲,新乙,丙");
    EXPECT_EQ(View().GetListCtrl().GetItemText(1, 0), CString(L"新乙"));
    // The current block must change along with the file, or the two calls below would pass on a
    // name that no longer exists.
    EXPECT_EQ(View().m_currentBlock, CString(L"新乙"));
    View().ReplaceInDrawing();
    // The replacement receives its block through these settings, the name in libraryItem and the
    // full path of the drawing in libraryFolder.
    EXPECT_EQ(g_Optbook.libraryItem, CString(L"新乙"));
    EXPECT_EQ(g_Optbook.libraryFolder, m_drawing);
    View().InsertCurrentBlock();
    EXPECT_EQ(g_curBlockName, CString(L"新乙")) << "the insertion finds the renamed block";
    // Clears what the insertion put on the command line, so that it does not run in a later test.
    ClearAcadCmdLine();
}

// Puts all lines into one text, so that a message can be searched for wherever it was written.
std::wstring Joined(const std::vector<std::wstring>& lines)
{
    std::wstring out;
    for (const std::wstring& line : lines) out += line + L"\n";
    return out;
}

TEST_F(ListOperations, ANameThatWouldHideTheBlockOrThatTheHostRefusesIsRefusedWithAMessage)
{
    struct Case {
        const wchar_t *name, *message;
    };
    // The leading asterisk would make the block drop out of lists that skip such names, as Names
    // does here. The other two contain characters that block names may not have.
    const Case cases[] = {
        {L"*乙", L"块名不能以 * 开头"}, {L"a|b", L"块名中有不能使用的字符"}, {L"a<b>", L"块名中有不能使用的字符"}};
    for (const Case& c : cases) {
        ClickItem(1);
        win::TakeOutput();
        // A refused name leaves the dialog open, so the script has to end it with cancel.
        for (const std::wstring action :
             {L"set 2706 " + std::wstring(c.name), std::wstring(L"ok"), std::wstring(L"cancel")})
            win::DialogScript::Push(action);
        View().RenameBlock();
        EXPECT_NE(Joined(win::TakeOutput()).find(c.message), std::wstring::npos) << hostsys::toUtf8(c.name);
        // Checked on every turn, so a name that slipped through is reported with the case that
        // caused it.
        EXPECT_EQ(Names(m_drawing), "甲,乙,丙") << hostsys::toUtf8(c.name);
        EXPECT_EQ(ListTexts(View().GetListCtrl()), "甲,乙,丙");
    }
}

TEST_F(ListOperations, DrawingFilesBecomeBlocksNamedAfterThem)
{
    // The block x inside the file plays no part in the result: the new block takes the file's name
    // without its extension.
    const CString one = WriteLibraryDrawing("来源/门.dwg", {L"x"});
    // The extension in capitals has to be recognised and cut off just the same.
    const CString two = WriteLibraryDrawing("来源/窗.DWG", {L"y"});
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is offered.
    std::ofstream(LibraryFolder() / "来源" / "坏.dwg") << "no drawing";
    const CString bad = CString(hostsys::windowsPath((LibraryFolder() / "来源" / "坏.dwg").string()).c_str());
    // The scripted file dialog takes several paths separated by a bar, with the bad one last.
    win::DialogScript::Push(L"file " + one.str() + L"|" + two.str() + L"|" + bad.str());
    View().AddDrawingFilesAsBlocks();
    EXPECT_EQ(Names(m_drawing), "甲,乙,丙,门,窗") << "a file that is no drawing is skipped";
    EXPECT_EQ(ListTexts(View().GetListCtrl()), "甲,乙,丙,门,窗");
}

TEST_F(ListOperations, DrawingFilesWithEitherSeparatorAndASayWhenNoneWasImported)
{
    // The host's own path is passed on as it is, with forward slashes, so the block name must be
    // found after either separator.
    const std::string slashed = (LibraryFolder() / "来源" / "台阶.dwg").string();
    WriteLibraryDrawing("来源/台阶.dwg", {L"x"});
    win::DialogScript::Push(L"file " + hostsys::fromUtf8(slashed));
    View().AddDrawingFilesAsBlocks();
    EXPECT_EQ(Names(m_drawing), "甲,乙,丙,台阶") << "a path written with \"/\"";
    // Taken after the first import, so the comparison below covers only the import that fails.
    const auto before = std::filesystem::last_write_time(hostsys::mapPath(m_drawing.str()));
    std::ofstream(LibraryFolder() / "来源" / "坏.dwg") << "no drawing";
    win::DialogScript::Push(L"file " + hostsys::fromUtf8((LibraryFolder() / "来源" / "坏.dwg").string()));
    View().AddDrawingFilesAsBlocks();
    EXPECT_NE(Transcript().find(L"没有导入任何图块"), std::wstring::npos);
    EXPECT_EQ(before, std::filesystem::last_write_time(hostsys::mapPath(m_drawing.str())))
        << "the library is not saved again";
}

// A free function, since the command table holds plain function pointers and cannot call a method
// of the view.
void CmdMakeBlock() { View().MakeBlockFromDrawing(); }

// The entities of the library drawing's block of that name, by type ("" when it has no such block).
std::string EntitiesOf(const CString& drawing, const wchar_t* name)
{
    AcDbDatabase library(false, true);
    if (library.readDwgFile(drawing) != Acad::eOk) return "";
    AcDbBlockTable* table = nullptr;
    library.getBlockTable(table, AcDb::kForRead);
    AcDbBlockTableRecord* block = nullptr;
    // The status is kept and tested only after the table is closed, so a missing name does not
    // leave the table open.
    const Acad::ErrorStatus es = table->getAt(name, block, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk) return "";
    std::string out;
    AcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* ent = nullptr;
        // The loop still steps after continue, so an entity that will not open is passed over and
        // not tried again.
        if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
        out += (out.empty() ? "" : ",") + hostsys::toUtf8(ent->isA()->name());
        // An entity must be owned by the block that lists it. The added text makes the exact
        // comparisons fail when a copy still belongs to another block.
        if (ent->ownerId() != block->objectId()) out += "(owned elsewhere)";
        ent->close();
    }
    delete it;
    block->close();
    return out;
}

TEST_F(ListOperations, SelectedEntitiesBecomeABlockAtThePickedOrigin)
{
    const AcDbObjectId line = AddLine(10, 10, 20, 12);
    const AcDbObjectId other = AddLine(0, 0, 5, 5);
    // The block is made inside a command because it asks for a selection, a name and a point at
    // the command line.
    acedRegCmds->addCommand(L"DRAWINGLIBTEST", L"TMAKEBLOCK", L"TMAKEBLOCK", ACRX_CMD_MODAL, CmdMakeBlock);
    ACHAR handle[32] = {}, otherHandle[32] = {};
    // The script picks entities by handle, which does not depend on the view or on what lies over
    // the line.
    line.handle().getIntoAsciiBuffer(handle);
    other.handle().getIntoAsciiBuffer(otherHandle);
    // After the pick, the first empty answer ends the selection and the second is refused as a
    // name. "*X" and "a|b" are refused too, each with a new prompt, until 门洞 is accepted and 10,10
    // is given as the origin.
    const bool ran =
        Run({L"TMAKEBLOCK", std::wstring(L"<handle ") + handle + L">", L"", L"", L"*X", L"a|b", L"门洞", L"10,10"});
    const std::wstring transcript = Transcript();
    ASSERT_TRUE(ran) << hostsys::toUtf8(transcript);
    for (const wchar_t* message : {L"块名不能为空", L"块名不能以 * 开头", L"块名中有不能使用的字符"})
        EXPECT_NE(transcript.find(message), std::wstring::npos) << hostsys::toUtf8(message);
    EXPECT_EQ(Names(m_drawing), "甲,乙,丙,门洞");
    // A fresh database read from the file, so the checks see what was saved.
    AcDbDatabase library(false, true);
    ASSERT_EQ(library.readDwgFile(m_drawing), Acad::eOk);
    AcDbBlockTable* table = nullptr;
    library.getBlockTable(table, AcDb::kForRead);
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(table->getAt(L"门洞", block, AcDb::kForRead), Acad::eOk);
    table->close();
    // The picked point is stored as the block's origin, so an insertion will place that corner of
    // the line at its insertion point.
    EXPECT_EQ(block->origin(), AcGePoint3d(10, 10, 0));
    block->close();
    EXPECT_EQ(EntitiesOf(m_drawing, L"门洞"), "AcDbLine");
    EXPECT_EQ(View().m_currentBlock, CString(L"门洞"));
    AcDbEntity* kept = nullptr;
    EXPECT_EQ(acdbOpenObject(kept, line, AcDb::kForRead), Acad::eOk) << "the selected entities stay";
    // The check above does not stop the test, so the pointer may still be null here.
    if (kept) kept->close();
    // The library's own model space keeps its reference alone; a second block leaves the first as it was.
    EXPECT_EQ(EntitiesOf(m_drawing, ACDB_MODEL_SPACE), "AcDbBlockReference");
    ASSERT_TRUE(Run({L"TMAKEBLOCK", std::wstring(L"<handle ") + otherHandle + L">", L"", L"窗洞", L"0,0"}))
        << hostsys::toUtf8(Transcript());
    acedRegCmds->removeGroup(L"DRAWINGLIBTEST");
    EXPECT_EQ(Names(m_drawing), "甲,乙,丙,门洞,窗洞");
    // The first block is read again after the second was added, to show that it neither gained the
    // new line nor lost its own.
    EXPECT_EQ(EntitiesOf(m_drawing, L"门洞"), "AcDbLine");
    EXPECT_EQ(EntitiesOf(m_drawing, L"窗洞"), "AcDbLine");
    EXPECT_EQ(EntitiesOf(m_drawing, ACDB_MODEL_SPACE), "AcDbBlockReference");
}

TEST_F(ListOperations, UpdatePreviewCopiesTheDrawingsBlocksWithIconsIntoTheLibrary)
{
    // The block is made in the user's open drawing, from which it must be copied into the library
    // file.
    AcDbDatabase* current = acdbHostApplicationServices()->workingDatabase();
    const AcDbObjectId made = AddBlock(current, L"新块", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 2, 0))});
    // The command asks for nothing and takes its target file and block ids from these globals, so
    // both are set before the call.
    g_updateLibDwg = m_drawing;
    // Emptied first, so that ids from an earlier use are not copied along.
    g_updateBlockIds.setLogicalLength(0);
    g_updateBlockIds.append(made);
    cmdUpdateBlockPreviews();
    EXPECT_EQ(Names(m_drawing), "甲,乙,丙,新块");
    bool icon = false;
    // Read from the library file, so the icon must have been made before the copy or saved along
    // with it.
    for (const LibraryBlock& block : ReadLibraryBlocks(m_drawing))
        if (block.name == L"新块") icon = !block.icon.isEmpty();
    EXPECT_TRUE(icon) << "copied with the icon the block-icon command made";
    EXPECT_EQ(ListTexts(View().GetListCtrl()), "甲,乙,丙,新块") << "the pane lists the drawing again";
}

TEST_F(ListOperations, PreviewsAreMadeAgainInsideTheLibraryDrawing)
{
    // The listed drawing's blocks lose their icons.
    const CString drawing = WriteLibraryDrawing("用户图库/新用户图/图例.dwg", {L"-甲", L"-乙"});
    // Kept to check at the end that the same document is current again and still unmodified.
    AcApDocument* user = acDocManager->curDocument();
    user->setModified(false);  // the fixture's set-up is no part of the previews
    acedRegCmds->addCommand(L"DRAWINGLIBTEST", L"_opendoc", L"opendoc", ACRX_CMD_TRANSPARENT, cmdOpenLibraryDrawing);
    // Only sends the opening command, which is why that command is registered above and the empty
    // run below carries it out.
    View().UpdateLibraryPreviews();
    const bool ran = Run({});
    acedRegCmds->removeGroup(L"DRAWINGLIBTEST");
    const std::wstring transcript = Transcript();
    ASSERT_TRUE(ran) << hostsys::toUtf8(transcript);
    // The text is matched letter for letter, so its spelling here has to stay the same as in the
    // message.
    EXPECT_NE(transcript.find(L"Sucessfully Switched to App. Context"), std::wstring::npos);
    int icons = 0;
    // Counts over the saved file. Two blocks with icons mean that the refreshed drawing was
    // written back before it was closed.
    for (const LibraryBlock& block : ReadLibraryBlocks(drawing)) icons += block.icon.isEmpty() ? 0 : 1;
    EXPECT_EQ(icons, 2) << hostsys::toUtf8(transcript);
    EXPECT_EQ(acDocManager->documentCount(), 1) << "the library drawing is closed again";
    EXPECT_EQ(acDocManager->curDocument(), user);
    EXPECT_FALSE(user->isModified());
    EXPECT_EQ(ListTexts(View().GetListCtrl()), "甲,乙");
    EXPECT_TRUE(g_dockPane->IsWindowVisible());
}

TEST_F(ListOperations, ALibraryDrawingThatCannotOpenLeavesTheUsersDrawingAlone)
{
    // A text file with the drawing extension, so that the path exists and it is the reading that
    // fails.
    std::ofstream(LibraryFolder() / "用户图库" / "坏.dwg") << "no drawing";
    // The opening command takes its file from this global and not from a prompt, so the script
    // holds only the command's name.
    g_refreshDwg = CString(hostsys::windowsPath((LibraryFolder() / "用户图库" / "坏.dwg").string()).c_str());
    AcApDocument* user = acDocManager->curDocument();
    // A marker in the user's drawing: if that document were closed or replaced, the id could not
    // be opened at the end.
    const AcDbObjectId line = AddLine(0, 0, 1, 1);
    acedRegCmds->addCommand(L"DRAWINGLIBTEST", L"_opendoc", L"opendoc", ACRX_CMD_TRANSPARENT, cmdOpenLibraryDrawing);
    const bool ran = Run({L"opendoc"});
    acedRegCmds->removeGroup(L"DRAWINGLIBTEST");
    const std::wstring transcript = Transcript();
    ASSERT_TRUE(ran) << hostsys::toUtf8(transcript);
    EXPECT_NE(transcript.find(L"无法打开图库文件"), std::wstring::npos) << hostsys::toUtf8(transcript);
    EXPECT_EQ(acDocManager->curDocument(), user);
    EXPECT_EQ(acDocManager->documentCount(), 1);
    AcDbEntity* kept = nullptr;
    ASSERT_EQ(acdbOpenObject(kept, line, AcDb::kForRead), Acad::eOk);
    kept->close();
}

void CmdRefreshInCommand()
{
    // No drawing is needed at this path, as the call has to be refused because of its context
    // before it opens anything.
    wchar_t path[] = L"C:\\none.dwg";
    drawinglib::RefreshBlockIconsInAppContext(path);
}

TEST_F(ListOperations, TheRefreshRefusesADocumentsContext)
{
    // A modal command without the session flag runs in the document's context, which is the one
    // the refresh must turn down.
    acedRegCmds->addCommand(L"DRAWINGLIBTEST", L"TREFRESH", L"TREFRESH", ACRX_CMD_MODAL, CmdRefreshInCommand);
    const bool ran = Run({L"TREFRESH"});
    acedRegCmds->removeGroup(L"DRAWINGLIBTEST");
    const std::wstring transcript = Transcript();
    ASSERT_TRUE(ran) << hostsys::toUtf8(transcript);
    EXPECT_NE(transcript.find(L"ERROR: in Document context : "), std::wstring::npos) << hostsys::toUtf8(transcript);
    // Searches for the start of the success message, so that a refusal followed by a switch would
    // still fail the test.
    EXPECT_EQ(transcript.find(L"Sucessfully"), std::wstring::npos);
    EXPECT_EQ(acDocManager->documentCount(), 1);
}

}  // namespace
