// The library editing dialogs: blocks copied into a library drawing, a block's new name, the name of a new
// folder or drawing.
#include <gtest/gtest.h>

#include "drawinglib/test/DrawinglibFixture.h"
#include "drawinglib/module/DrawinglibModule.h"
#include "drawinglib/ui/AddBlockDlg.h"
#include "drawinglib/ui/NewDirDlg.h"
#include "drawinglib/ui/RnameBlkDlg.h"
#include "symbolchooser/library/LibraryBlocks.h"
#include "sys/Utf8.h"
#include "win/hostonly/DialogScript.h"

namespace {

// Reads the saved file and joins its block names in stored order, so a comparison checks content
// and order at once. Names with an asterisk, such as the model and paper space blocks, are left
// out.
std::string Names(const CString& drawing)
{
    std::string out;
    for (const LibraryBlock& block : ReadLibraryBlocks(drawing))
        if (block.name.Find(L'*') < 0) out += (out.empty() ? "" : ",") + hostsys::toUtf8(block.name.GetString());
    return out;
}

// Takes the output as well as reading it, so a second call returns only what was written since.
std::string Messages()
{
    std::string out;
    for (const std::wstring& line : win::TakeOutput()) out += hostsys::toUtf8(line) + "|";
    return out;
}

using EditingDialogs = DrawinglibTest;

TEST_F(EditingDialogs, ChosenBlocksAreWrittenAndOnesTheSourceLacksSkipped)
{
    // The minus sign is a mark for the fixture and not part of the name: the block reads back as
    // 丙.
    const CString source = WriteLibraryDrawing("来源.dwg", {L"甲", L"乙", L"-丙"});
    const CString library = WriteLibraryDrawing("用户图库/库.dwg", {L"原有"});
    // Declared before the dialog so that it is destroyed after it and covers the whole of DoModal.
    drawinglib::ResourceScope resources;
    drawinglib::CAddBlockDlg dialog;
    dialog.m_sourcePath = source;
    dialog.m_libraryPath = library;
    // A choice the source cannot satisfy, placed first to show that the blocks after it are still
    // copied.
    dialog.m_chosen.push_back({L"不存在", nullptr});
    for (const wchar_t* action : {L"select 203 1", L"click 204", L"click 2206", L"ok"}) win::DialogScript::Push(action);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The list keeps every choice, duplicates included: 1 missing name, 1 from the single
    // selection and 3 from choosing all make 5.
    ASSERT_EQ(dialog.m_chosen.size(), 5u) << "乙, then all three";
    // 乙 comes before 甲 because it was chosen first, and its second choice adds no second copy.
    EXPECT_EQ(Names(library), "原有,乙,甲,丙");
    EXPECT_EQ(Names(source), "甲,乙,丙") << "the source is left as it was";
}

TEST_F(EditingDialogs, ARenameIsRefusedWhenBlankOrUsed)
{
    drawinglib::ResourceScope resources;
    drawinglib::CRnameBlkDlg dialog;
    dialog.m_oldName = L"学校";
    dialog.m_namesInUse.Add(L"学校");
    dialog.m_namesInUse.Add(L"医院");
    // Drops output from the set-up, so that the messages read later come from this dialog.
    win::TakeOutput();
    // The first two tries are refused and leave the dialog open for the next. Blanks around a name
    // are cut off first, so " 医院 " meets the used name 医院 and " 新校 " is accepted as 新校.
    for (const wchar_t* action :
         {L"set 2706 \"  \"", L"ok", L"set 2706 \" 医院 \"", L"ok", L"set 2706 \" 新校 \"", L"ok"})
        win::DialogScript::Push(action);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const std::string messages = Messages();
    EXPECT_NE(messages.find("不能为空"), std::string::npos) << messages;
    EXPECT_NE(messages.find("该名称已经存在"), std::string::npos) << messages;
    EXPECT_EQ(dialog.m_newName, CString(L"新校"));
}

TEST_F(EditingDialogs, TheNameDialogAsksForAFileInMode1)
{
    drawinglib::ResourceScope resources;
    drawinglib::CNewDirDlg dialog;
    dialog.m_mode = 1;
    // The first ok comes with no name entered and is refused. Only the second, after a name is
    // set, closes the dialog.
    for (const wchar_t* action : {L"expect 新建文件", L"ok", L"set 2076 \" 图 \"", L"ok"})
        win::DialogScript::Push(action);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NE(Messages().find("名称不能为空"), std::string::npos);
    EXPECT_EQ(dialog.m_name, CString(L"图"));
}

}  // namespace
