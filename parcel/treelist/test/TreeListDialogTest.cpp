// A dialog hosting the control through CTreeListCtrl as the system's dialogs do (columns, check boxes,
// cell selection and in-place editing), answered by script actions as cadhost reads them.
#include "parcel/treelist/TreeListCtrl.h"
#include "parcel/treelist/test/TreeListFixture.h"
#include "win/AfxDialog.h"
#include "win/hostonly/DialogScript.h"
#include "win/Resources.h"

namespace treelisttest {
namespace {

constexpr UINT kDialog = 4711;
// An empty static text that only marks the area the tree list will fill.
constexpr int kPlaceholder = 200;
constexpr int kList = 123;

// Builds the template in memory under the id that CIndexDlg passes to CDialog, so DoModal needs no
// resource file.
void RegisterTemplate()
{
    win::RegisterDialog(nullptr, win::MakeDialog(kDialog, L"地块指标", 260, 160,
                                                 {
                                                     win::LText(kPlaceholder, L"", 5, 5, 250, 120),
                                                     win::DefPushButton(IDOK, L"确定", 150, 135, 40, 14),
                                                     win::PushButton(IDCANCEL, L"取消", 200, 135, 40, 14),
                                                 }));
}

// The results are copied into plain members in OnOK, because the controls no longer exist when
// DoModal returns to the test.
class CIndexDlg : public CDialog {
public:
    CIndexDlg() : CDialog(kDialog) {}
    CTreeListCtrl m_list;
    HTREEITEM m_rows[2] = {};
    std::wstring m_value, m_note;
    bool m_checked = false;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        CRect r;
        // GetWindowRect answers in screen coordinates, while a child window is placed in those of
        // its parent.
        GetDlgItem(kPlaceholder)->GetWindowRect(&r);
        ScreenToClient(&r);
        m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | 0x1000 | TVS_EDITLABELS | TVS_HASBUTTONS | TVS_HASLINES |
                          TVS_LINESATROOT | TVS_CHECKBOXES,
                      r, this, kList);
        m_list.SendMessage(TVM_SETEXTENDEDSTYLE, 0, 0xF0000);
        // The extra bytes are part of each node's allocation, so their size is set while the tree
        // is still empty.
        m_list.SendMessage(TLM_SETITEMDATASIZE, 0, 256);
        m_list.InsertColumn(0, L"名称", 0, 120);
        m_list.InsertColumn(1, L"数值", 0, 100);
        m_list.InsertColumn(2, L"备注", 0, 100);
        // Typing into a cell of column 1 starts its editor, which the script's "key 123 8" relies
        // on; column 2 is edited through OnDblClk instead.
        m_list.SendMessage(TLM_SETCOLUMNAUTOEDIT, TLAUTOEDIT(TLE_EDIT, 1, 0, 0), 0);
        m_rows[0] = m_list.InsertItem(L"用地面积");
        m_rows[1] = m_list.InsertItem(L"容积率");
        m_list.SetItemText(m_rows[0], L"100", 1);
        m_list.SetItemText(m_rows[1], L"1.5", 1);
        m_list.SetItemText(m_rows[0], L"原注", 2);
        // A COLORREF keeps red in its lowest byte, so 255 is pure red, here for one cell.
        m_list.SendMessage(TLM_SETTEXTCOLOR, TLCELL(m_rows[1], 1), 255);
        return TRUE;
    }
    void OnOK() override
    {
        m_value = m_list.GetItemText(m_rows[0], 1);
        m_note = m_list.GetItemText(m_rows[0], 2);
        m_checked = m_list.GetCheck(m_rows[1]) != FALSE;
        CDialog::OnOK();
    }
    // The notification's own record isn't read; the cell comes from the focus, which the double
    // click has already moved there.
    afx_msg void OnDblClk(NMHDR*, LRESULT* result)
    {
        HTREEITEM item = (HTREEITEM)m_list.SendMessage(TVM_GETNEXTITEM, TLGN_FOCUS);
        int column = (int)m_list.SendMessage(TVM_GETNEXTITEM, TLGN_FOCUSCOLUMN);
        // The top bit tells the control that the low bits hold a column: column 2 gives
        // 0x80000002. Column 0 is left out here.
        if (item && column > 0) m_list.SendMessage(TVM_EDITLABELW, 0x80000000u | (WPARAM)column, (LPARAM)item);
        *result = 0;
    }
    // In a standard tree view 0 would discard the typed label; the tests here expect the control
    // to keep the cell's new text all the same.
    afx_msg void OnEndEdit(NMHDR*, LRESULT* result) { *result = 0; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIndexDlg, CDialog)
ON_NOTIFY(NM_DBLCLK, kList, OnDblClk)
ON_NOTIFY(TVN_ENDLABELEDITW, kList, OnEndEdit)
END_MESSAGE_MAP()

class Dialog : public ::testing::Test {
protected:
    // Windows and script actions left by an earlier test would otherwise be found by this one.
    void SetUp() override
    {
        win::DestroyAllWindows();
        win::DialogScript::Clear();
        RegisterTemplate();
    }
    void TearDown() override
    {
        win::DialogScript::Clear();
        win::DestroyAllWindows();
    }
};

TEST_F(Dialog, ColumnsCheckBoxesAndEditingFromTheScript)
{
    CIndexDlg dlg;
    // Space checks row 1; then 8 and enter turn the value of row 0 from 100 into 8; last, the
    // note's editor is opened and left with escape, so the note must stay as it was.
    win::DialogScript::PushAll({L"cell 123 1 0", L"key 123 space", L"cell 123 0 1", L"key 123 8", L"key 0 enter",
                                L"cell 123 0 2 dblclick", L"key 0 escape", L"ok"});
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(L"8", dlg.m_value);
    EXPECT_EQ(L"原注", dlg.m_note);
    EXPECT_TRUE(dlg.m_checked);
    // Nothing pending shows that the dialog used up the whole script and didn't close early.
    EXPECT_EQ(0u, win::DialogScript::Pending());
}

TEST_F(Dialog, DoubleClickedCellEditedOverTheWholeCell)
{
    CIndexDlg dlg;
    // The result is "n" alone, so the first key has to replace the old note and not add to it.
    win::DialogScript::PushAll({L"cell 123 0 2 dblclick", L"key 0 n", L"key 0 enter", L"ok"});
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(L"n", dlg.m_note);
}

}  // namespace
}  // namespace treelisttest
