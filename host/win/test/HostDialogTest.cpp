// The host's dialog classes: the per-dialog data store, editor commands, the keep-focus query and controls.
#include "WinTestSupport.h"
#include "win/AcUiDialog.h"
#include "win/hostonly/DialogScript.h"

using namespace wintest;
using ::testing::ElementsAre;

namespace {

// Both ids get the same controls, so one dialog class can run on either template. The control ids
// 219, 264, 1221 and 300 are the ones CHeightDlg exchanges and maps; changing one here means
// changing it there too.
void registerTemplates()
{
    for (UINT id : {203u, 204u}) {
        win::RegisterDialog(
            nullptr,
            win::MakeDialog(id, id == 203 ? L"系统参数" : L"其他", 200, 100,
                            {win::EditText(219, 10, 10, 60, 12),
                             win::ComboBoxControl(264, 10, 30, 60, 80, CBS_DROPDOWNLIST | WS_TABSTOP),
                             win::PushButton(1221, L"", 80, 10, 14, 14), win::PushButton(300, L"拾取", 80, 30, 40, 14),
                             win::DefPushButton(IDOK, L"确定", 100, 80, 40, 14),
                             win::PushButton(IDCANCEL, L"取消", 150, 80, 40, 14)}));
    }
}

class CHeightDlg : public CAcUiDialog {
public:
    explicit CHeightDlg(UINT id = 203) : CAcUiDialog(id) {}
    CString m_height = L"3";
    int m_colour = 4;
    CAcUiColorComboBox m_colours;
    CAcUiSelectButton m_select;
    bool pickedHidden = false;
    // Runs once to fill the controls and again on OK to read them. DDX_Control attaches the
    // members on the first run, so m_colours and m_select have no window before it.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, 264, m_colours);
        DDX_Control(dx, 1221, m_select);
        DDX_Text(dx, 219, m_height);
    }
    BOOL OnInitDialog() override
    {
        // The stored value has to be in m_height before the base call, because that call copies
        // the members into the controls. When nothing is stored yet, m_height keeps its default of
        // 3.
        GetDialogData(L"高度", m_height);
        CAcUiDialog::OnInitDialog();
        // Must follow the base call, which attaches the combo box and the button.
        m_colours.SetCurrentColorIndex(m_colour);
        m_select.AutoLoad();
        return TRUE;
    }
    void OnOK() override
    {
        // The base call reads the edit text back into m_height, so storing before it would save
        // the old value. The combo box can still be read afterwards, since ending a modal dialog
        // does not destroy its window at once.
        CAcUiDialog::OnOK();
        m_colour = m_colours.GetCurrentColorIndex();
        SetDialogData(L"高度", m_height);
    }
    afx_msg void OnPick()
    {
        BeginEditorCommand();
        // Sampled between begin and complete, the span in which the dialog has to be hidden.
        pickedHidden = !IsWindowVisible();
        CompleteEditorCommand();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHeightDlg, CAcUiDialog)
ON_BN_CLICKED(300, OnPick)
END_MESSAGE_MAP()

class HostDialogs : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        registerTemplates();
        // The store outlives a dialog object, so a height saved by one test would otherwise become
        // the starting value in the next.
        win::ClearDialogData();
        win::DialogScript::Clear();
        win::TakeOutput();
    }
};

TEST_F(HostDialogs, TheDataStoreIsKeptPerDialogForTheSession)
{
    {
        CHeightDlg first;
        // DoModal takes these in order: the edit 219 becomes 2.5, then OK makes OnOK store it
        // under the dialog's key.
        win::DialogScript::PushAll({L"set 219 2.5", L"ok"});
        EXPECT_EQ(first.DoModal(), IDOK);
    }
    CHeightDlg again;
    win::DialogScript::Push(L"ok");
    again.DoModal();
    EXPECT_EQ(again.m_height, L"2.5");
    CHeightDlg other(204);  // the same key in another dialog is another value
    win::DialogScript::Push(L"ok");
    other.DoModal();
    EXPECT_EQ(other.m_height, L"3");
    int missing = 7;
    // A failed lookup returns FALSE and leaves the variable alone. OnInitDialog relies on this for
    // its default height.
    EXPECT_FALSE(other.GetDialogData(L"宽度", missing));
    EXPECT_EQ(missing, 7);
}

TEST_F(HostDialogs, AnEditorCommandHidesTheDialogAndCallsTheEditorsHooks)
{
    std::vector<std::string> calls;
    win::SetEditorCommandHooks({[&](CWnd*) { calls.push_back("begin"); }, [&](CWnd*) { calls.push_back("complete"); },
                                [&](CWnd*) { calls.push_back("cancel"); }});
    CHeightDlg dlg;
    win::DialogScript::PushAll({L"click 300", L"ok"});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.pickedHidden);
    EXPECT_THAT(calls, ElementsAre("begin", "complete"));
    // The hooks hold references to the local vector, so they are removed before it goes out of
    // scope.
    win::SetEditorCommandHooks({});
}

TEST_F(HostDialogs, ColourCombosKeepRecentColoursAfterTheStandardOnes)
{
    CHeightDlg dlg;
    dlg.m_colour = 30;
    // The entry 黄 has colour index 2, which OnOK reads back in place of the initial 30.
    win::DialogScript::PushAll({L"select 264 黄", L"ok"});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_colour, 2);

    CHeightDlg keep;
    keep.m_colour = 30;
    // With nothing selected, index 30 has to survive the trip through the combo box unchanged.
    win::DialogScript::Push(L"ok");
    keep.DoModal();
    EXPECT_EQ(keep.m_colour, 30);
    EXPECT_EQ(CAcUiColorComboBox::ColorName(30), L"颜色 30");
}

class CPaletteDlg : public CAcUiDialog {
public:
    CPaletteDlg() : CAcUiDialog(203) {}
    // The window rectangle and the cursor are both in screen coordinates, so they compare
    // directly. The answer is TRUE while the cursor is over the dialog.
    afx_msg LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override
    {
        CRect r;
        GetWindowRect(&r);
        POINT p;
        GetCursorPos(&p);
        return r.PtInRect(p);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaletteDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

TEST_F(HostDialogs, TheKeepFocusQueryIsAnsweredByTheDialog)
{
    CPaletteDlg palette;
    ASSERT_TRUE(palette.Create(203));
    palette.ShowWindow(SW_SHOW);
    win::MouseMove(palette.m_hWnd, 5, 5);
    EXPECT_EQ(palette.SendMessage(WM_ACAD_KEEPFOCUS), TRUE);
    SetCursorPos(5000, 5000);
    EXPECT_EQ(palette.SendMessage(WM_ACAD_KEEPFOCUS), FALSE);
    CAcUiDialog plain(203);
    ASSERT_TRUE(plain.Create(203));
    EXPECT_EQ(plain.SendMessage(WM_ACAD_KEEPFOCUS), FALSE);
}

TEST_F(HostDialogs, PickButtonsLoadTheirBitmaps)
{
    CHeightDlg dlg;
    HBITMAP shown = nullptr;
    // The source is asked for an action while the dialog is open, after OnInitDialog has loaded
    // the bitmap. It removes itself, so it supplies just this one cancel.
    win::DialogScript::SetSource([&](std::wstring& a) {
        shown = (HBITMAP)dlg.SendDlgItemMessage(1221, BM_GETIMAGE, IMAGE_BITMAP);
        a = L"cancel";
        win::DialogScript::SetSource(nullptr);
        return true;
    });
    dlg.DoModal();
    BITMAP bm;
    ASSERT_NE(shown, nullptr);
    GetObjectW(shown, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 16);
}

}  // namespace
