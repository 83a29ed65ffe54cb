// The list control and its in-place editor as windows in a dialog: the value shown after SetValue, the
// cell cursor's keys and the edit requests, Escape ending an edit unreported, the dividers from the
// seventh column on held, and the cell cursor painted sunken with an ellipsis.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "soilcalc/volist/VoInPlaceEdit.h"
#include "soilcalc/volist/VoListCtrl.h"
#include "win/Resources.h"
#include "win/hostonly/GdiRecord.h"
#include "win/hostonly/HeadlessWin.h"

namespace {

class CListHostDlg : public CDialog {
public:
    enum { IDD = 953, IDC_LIST = 10 };
    CListHostDlg() : CDialog(IDD) {}
    CVoListCtrl m_list;
    std::vector<std::string> log;
    std::function<void()> body;  // run once the dialog is open; then it closes

    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_LIST, m_list); }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        for (int c = 0; c < 8; ++c) m_list.InsertColumn(c, (L"列" + std::to_wstring(c)).c_str(), LVCFMT_LEFT, 40);
        for (int r = 0; r < 2; ++r) {
            m_list.InsertItem(r, (L"第" + std::to_wstring(r) + L"行").c_str());
            for (int c = 1; c < 8; ++c)
                m_list.SetItemText(r, c, (L"一段很长的文字" + std::to_wstring(10 * r + c)).c_str());
        }
        PostMessage(WM_APP + 1);
        return TRUE;
    }
    afx_msg LRESULT OnOpen(WPARAM, LPARAM)
    {
        if (body) body();
        EndDialog(IDOK);
        return 0;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
        if (info->hdr.code == LVN_BEGINLABELEDITW)
            log.push_back("edit " + std::to_string(info->item.iItem) + "," + std::to_string(info->item.iSubItem));
        if (info->hdr.code == LVN_ENDLABELEDITW)
            log.push_back("end " + CString(info->item.pszText ? info->item.pszText : L"").utf8());
        return CDialog::OnNotify(wParam, lParam, result);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListHostDlg, CDialog)
ON_MESSAGE(WM_APP + 1, OnOpen)
END_MESSAGE_MAP()

class VoListWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::RegisterDialog(nullptr, win::MakeDialog(CListHostDlg::IDD, L"列表", 300, 160,
                                                     {win::Control(CListHostDlg::IDC_LIST, WC_LISTVIEWW, L"",
                                                                   LVS_REPORT | WS_BORDER | WS_TABSTOP, 5, 5, 280, 120),
                                                      win::DefPushButton(IDOK, L"确定", 240, 140, 40, 14)}));
    }
    // Runs the body while the dialog is open, then closes it.
    void WhileOpen(std::function<void()> body)
    {
        dlg.body = std::move(body);
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
    void FocusRow(int row)
    {
        dlg.m_list.SetFocus();
        dlg.m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    CListHostDlg dlg;
};

}  // namespace

TEST_F(VoListWindow, TheEditorShowsTheValueAtTheDecimalsSeen)
{
    CString shown;
    WhileOpen([&] {
        CVoInPlaceEdit* editor = dlg.m_list.EditSubLabel(0, 1);
        ASSERT_NE(editor, nullptr);
        editor->SetValue(1.25);
        editor->SetValue(3);
        editor->GetWindowText(shown);
        dlg.m_list.SetFocus();  // the editor reports and goes
    });
    EXPECT_EQ(shown, L"3.00");
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"end 3.00"}));
}

TEST_F(VoListWindow, TheCellCursorsKeys)
{
    std::vector<int> columns;
    WhileOpen([&] {
        FocusRow(0);
        dlg.m_list.m_nCurColumn = 7;
        win::Key(VK_RETURN);  // the last column stays and asks for its edit
        columns.push_back(dlg.m_list.m_nCurColumn);
        dlg.m_list.m_nCurColumn = 0;
        win::Key(VK_LEFT);
        columns.push_back(dlg.m_list.m_nCurColumn);
        dlg.m_list.m_nCurColumn = 2;
        win::Key(VK_RIGHT);
        columns.push_back(dlg.m_list.m_nCurColumn);
    });
    EXPECT_EQ(columns, (std::vector<int>{7, -1, 3}));
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"edit 0,7"}));
}

TEST_F(VoListWindow, EscapeEndsAnEditUnreported)
{
    bool gone = false;
    WhileOpen([&] {
        CVoInPlaceEdit* editor = dlg.m_list.EditSubLabel(1, 2);
        ASSERT_NE(editor, nullptr);
        const HWND hwnd = editor->m_hWnd;
        editor->SetFocus();
        win::TypeText(L"12");
        // The key through the dialog's keyboard: the editor translates it and gets its character.
        win::Key(VK_ESCAPE);
        gone = !::IsWindow(hwnd);
    });
    EXPECT_TRUE(gone);
    EXPECT_TRUE(dlg.log.empty()) << dlg.log.front();
}

TEST_F(VoListWindow, DividersFromTheSeventhColumnOnAreHeld)
{
    int seventh = 0, second = 0;
    WhileOpen([&] {
        CHeaderCtrl* header = dlg.m_list.GetHeaderCtrl();
        for (int column : {6, 1}) {
            CRect r;
            header->GetItemRect(column, r);
            win::MouseButton(header->m_hWnd, WM_LBUTTONDOWN, r.right, r.Height() / 2);
            win::MouseMove(header->m_hWnd, r.right + 25, r.Height() / 2);
            win::MouseButton(header->m_hWnd, WM_LBUTTONUP, r.right + 25, r.Height() / 2);
        }
        seventh = dlg.m_list.GetColumnWidth(6);
        second = dlg.m_list.GetColumnWidth(1);
    });
    EXPECT_EQ(seventh, 40);
    EXPECT_EQ(second, 65);
}

TEST_F(VoListWindow, TheCellCursorIsPaintedSunkenWithAnEllipsis)
{
    std::vector<win::GdiOp> ops;
    CRect cell;
    WhileOpen([&] {
        FocusRow(0);
        dlg.m_list.m_nCurColumn = 1;
        dlg.m_list.m_bShowCell = true;
        dlg.m_list.GetSubItemRect(0, 1, LVIR_BOUNDS, cell);
        win::PaintLog(dlg.m_list.m_hWnd).clear();
        dlg.m_list.RedrawWindow();
        ops = win::PaintLog(dlg.m_list.m_hWnd);
    });
    // The sunken frame: the dark shadow along the cell's top inside the outer frame; the text again,
    // indented by a space and cut with an ellipsis, over the list's own.
    int dark = 0, texts = 0;
    for (const win::GdiOp& op : ops) {
        const bool inCell = op.rect.left >= cell.left && op.rect.right <= cell.right && op.rect.top >= cell.top &&
                            op.rect.bottom <= cell.bottom;
        if (inCell && op.kind == win::GdiOpKind::FillRect && op.color == GetSysColor(COLOR_3DDKSHADOW)) ++dark;
        if (inCell && op.kind == win::GdiOpKind::Text && (op.flags & DT_END_ELLIPSIS)) ++texts;
    }
    EXPECT_EQ(dark, 2);
    EXPECT_EQ(texts, 2);
}
