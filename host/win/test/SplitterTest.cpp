// Static splitters with views made from run-time classes, and the dialog driver reaching controls nested
// below a dialog, by id or by a path of ids where two splitters' panes share one id.
#include "WinTestSupport.h"
#include "win/Resources.h"
#include "win/afxext.h"
#include "win/hostonly/DialogDriver.h"
#include "win/hostonly/DialogScript.h"

using namespace wintest;

namespace {

// A frame whose one pane is a list view; two of them sit side by side in the dialog.
class CListFrame : public CWnd {
public:
    CSplitterWnd m_splitter;
    CListView* List() const { return dynamic_cast<CListView*>(m_splitter.GetPane(0, 0)); }
};

class CNestedDlg : public CDialog {
public:
    CNestedDlg() : CDialog(961) {}
    CListFrame m_left, m_right;
    CEdit m_deep;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        for (CListFrame* frame : {&m_left, &m_right}) {
            frame->CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), this,
                            frame == &m_left ? 300 : 301);
            frame->m_splitter.CreateStatic(frame, 1, 1);
            frame->m_splitter.CreateView(0, 0, RUNTIME_CLASS(CListView), CSize(100, 100), nullptr);
            frame->List()->GetListCtrl().InsertItem(0, frame == &m_left ? L"左" : L"右");
        }
        m_deep.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 80, 20), m_right.List(), 400);
        return TRUE;
    }
};

class Splitters : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        win::DialogScript::Clear();
        win::RegisterDialog(
            nullptr, win::MakeDialog(961, L"嵌套", 300, 200, {win::DefPushButton(IDOK, L"确定", 10, 170, 50, 14)}));
    }
    void TearDown() override
    {
        win::DialogScript::Clear();
        WindowTest::TearDown();
    }
};

TEST_F(Splitters, PanesFillTheSplitterAndAreFoundByRowAndColumn)
{
    CNestedDlg dialog;
    ASSERT_TRUE(dialog.Create(961));
    CSplitterWnd& splitter = dialog.m_left.m_splitter;
    EXPECT_EQ(splitter.GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    ASSERT_NE(dialog.m_left.List(), nullptr);
    EXPECT_EQ(dialog.m_left.List()->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    CRect pane, client;
    dialog.m_left.List()->GetWindowRect(&pane);
    splitter.GetWindowRect(&client);
    EXPECT_EQ(pane, client);
    EXPECT_EQ(splitter.GetPane(0, 1), nullptr);
    EXPECT_FALSE(splitter.CreateView(0, 0, RUNTIME_CLASS(CListView), CSize(1, 1), nullptr)) << "pane taken";
    wchar_t cls[32] = {};
    GetClassNameW(dialog.m_left.List()->m_hWnd, cls, 32);
    EXPECT_STREQ(cls, L"SysListView32");
    dialog.DestroyWindow();
}

TEST_F(Splitters, TheDriverFindsNestedControlsByIdAndByPath)
{
    CNestedDlg dialog;
    ASSERT_TRUE(dialog.Create(961));
    ASSERT_TRUE(win::ApplyDialogAction(dialog, {L"set", L"400", L"深处"}));
    CString text;
    dialog.m_deep.GetWindowText(text);
    EXPECT_EQ(text, CString(L"深处"));
    // Both lists are AFX_IDW_PANE_FIRST below AFX_IDW_PANE_FIRST: the path picks the right frame's.
    ASSERT_TRUE(win::ApplyDialogAction(dialog, {L"select", L"301/59648/59648", L"0"}));
    EXPECT_EQ(dialog.m_right.List()->GetListCtrl().GetItemState(0, LVIS_SELECTED), (UINT)LVIS_SELECTED);
    EXPECT_EQ(dialog.m_left.List()->GetListCtrl().GetItemState(0, LVIS_SELECTED), 0u);
    // A lone id takes the innermost of the windows sharing it: the left frame's list, not its splitter.
    ASSERT_TRUE(win::ApplyDialogAction(dialog, {L"select", L"59648", L"0"}));
    EXPECT_EQ(dialog.m_left.List()->GetListCtrl().GetItemState(0, LVIS_SELECTED), (UINT)LVIS_SELECTED);
    EXPECT_FALSE(win::ApplyDialogAction(dialog, {L"click", L"301/999"}));
    win::TakeFaults();
    win::TakeOutput();
    dialog.DestroyWindow();
}

}  // namespace
