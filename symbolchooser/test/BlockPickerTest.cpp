// The block picker over a library drawing: blocks with pictures only, a double-click chooses.
#include <gtest/gtest.h>

#include "symbolchooser/test/SymbolchooserFixture.h"
#include "symbolchooser/ui/BlockPicker.h"
#include "win/hostonly/DialogScript.h"

namespace {

class BlockPickerTest : public SymbolchooserTest {
protected:
    int Pick(const CString& path, std::vector<std::wstring> actions, CString& name)
    {
        // The actions are queued first because GetSltRcdName does not return until its dialog has
        // closed. It answers 1 for a choice and 0 otherwise.
        win::DialogScript::PushAll(actions);
        return GetSltRcdName(path, name);
    }
};

TEST_F(BlockPickerTest, DoubleClickChoosesAmongBlocksWithPictures)
{
    // The middle block has no picture and gets no row, so row 1 is the third block. Were it
    // listed, row 1 would be 无图.
    CString path = WriteLibrary("cars.dwg", {{L"车辆1", true}, {L"无图", false}, {L"车辆2", true}});
    CString name = _T("old");
    EXPECT_EQ(Pick(path, {L"expect 2120", L"dblclick 200 1"}, name), 1);
    EXPECT_EQ(name, CString(_T("车辆2")));
    // Reset so that the name left by the first pick cannot satisfy the second check.
    name = _T("old");
    EXPECT_EQ(Pick(path, {L"expect 2120", L"dblclick 200 0"}, name), 1);
    EXPECT_EQ(name, CString(_T("车辆1")));
}

TEST_F(BlockPickerTest, EscapeAndEnterLeaveTheNameUnchanged)
{
    CString path = WriteLibrary("cars.dwg", {{L"车辆1", true}, {L"车辆2", true}});
    for (const wchar_t* ending : {L"cancel", L"ok", L"key 0 escape", L"key 0 enter"}) {
        CString name = _T("old");
        EXPECT_EQ(Pick(path, {L"expect 2120", ending}, name), 0) << hostsys::toUtf8(ending);
        EXPECT_EQ(name, CString(_T("old"))) << hostsys::toUtf8(ending);
        // The picker's OK and Cancel buttons are hidden: clicking them is refused, which cancels the dialog.
        const bool click = ending[0] != L'k';
        EXPECT_EQ(win::TakeFaults().size(), click ? 1u : 0u) << hostsys::toUtf8(ending);
    }
}

TEST_F(BlockPickerTest, MissingDrawingShowsAnEmptyList)
{
    CString name = _T("old");
    // No drawing of this name was written, so the picker opens with nothing to choose and the call
    // reports 0.
    EXPECT_EQ(Pick(m_root.wstring().c_str() + CString(_T("\\none.dwg")), {L"expect 2120", L"dblclick 200 0", L"cancel"},
                   name),
              0);
    EXPECT_EQ(name, CString(_T("old")));
    EXPECT_EQ(win::TakeFaults(), std::vector<std::wstring>{L"dialog 2120 (选择图块): control 200 has no row 0"})
        << "the empty list has no row to double-click";
}

}  // namespace
