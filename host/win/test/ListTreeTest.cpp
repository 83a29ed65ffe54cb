// The list view and the tree view, driven through dialog actions as a script drives them.
#include "WinTestSupport.h"
#include "win/hostonly/DialogScript.h"
#include "win/afxcmn.h"

using namespace wintest;
using ::testing::ElementsAre;

namespace {

class CListDlg : public CDialog {
public:
    CListDlg() : CDialog(950) {}
    CListCtrl m_list;
    CTreeCtrl m_tree;
    // Kept so that a test can ask whether this group is expanded.
    HTREEITEM m_group = nullptr;
    // Notifications in the order they arrive, as written by the three handlers below.
    std::vector<std::string> log;
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, 10, m_list);
        DDX_Control(dx, 11, m_tree);
    }
    BOOL OnInitDialog() override
    {
        // The list and the tree are attached by the base call, so they can be filled only after
        // it.
        CDialog::OnInitDialog();
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        m_list.InsertColumn(0, L"名称", LVCFMT_LEFT, 80);
        m_list.InsertColumn(1, L"面积", LVCFMT_RIGHT, 60);
        for (int i = 0; i < 3; ++i) {
            m_list.InsertItem(i, (L"地块" + std::to_wstring(i + 1)).c_str());
            m_list.SetItemText(i, 1, std::to_wstring(100 * (i + 1)).c_str());
            m_list.SetItemData(i, 500 + i);
        }
        // The group starts closed, so the visible rows are 绿化 at 0 and 道路 at 1. The two children
        // take up rows only after it is opened.
        m_group = m_tree.InsertItem(L"绿化");
        m_tree.InsertItem(L"水面泊岸", m_group);
        m_tree.InsertItem(L"草地", m_group);
        m_tree.InsertItem(L"道路");
        return TRUE;
    }
    afx_msg void OnListDblClk(NMHDR* h, LRESULT* r)
    {
        auto* a = (NMITEMACTIVATE*)h;
        log.push_back("list dblclk " + std::to_string(a->iItem) + "," + std::to_string(a->iSubItem));
        *r = 0;
    }
    // The control sends this for other state changes as well, such as a row losing its selection.
    // Logging only the step from unselected to selected gives one entry when the selection moves
    // from row 1 to row 2.
    afx_msg void OnListChanged(NMHDR* h, LRESULT* r)
    {
        auto* nm = (NMLISTVIEW*)h;
        if ((nm->uNewState & LVIS_SELECTED) && !(nm->uOldState & LVIS_SELECTED))
            log.push_back("list selected " + std::to_string(nm->iItem));
        *r = 0;
    }
    afx_msg void OnTreeSelChanged(NMHDR* h, LRESULT* r)
    {
        auto* nm = (NMTREEVIEWW*)h;
        // The action tells how the selection moved: 1 is the mouse and 2 the keyboard.
        log.push_back("tree " + CString(m_tree.GetItemText(nm->itemNew.hItem)).utf8() + " by " +
                      std::to_string(nm->action));
        *r = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListDlg, CDialog)
ON_NOTIFY(NM_DBLCLK, 10, OnListDblClk)
ON_NOTIFY(LVN_ITEMCHANGED, 10, OnListChanged)
ON_NOTIFY(TVN_SELCHANGEDW, 11, OnTreeSelChanged)
END_MESSAGE_MAP()

class ListsAndTrees : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        win::RegisterDialog(
            nullptr,
            win::MakeDialog(
                950, L"列表", 300, 200,
                {win::Control(10, WC_LISTVIEWW, L"", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 5, 5, 150,
                              100),
                 win::Control(11, WC_TREEVIEWW, L"",
                              TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 160, 5, 130, 100),
                 win::DefPushButton(IDOK, L"确定", 200, 180, 40, 14)}));
        // Drops actions and output left by an earlier test, since the script and the output are
        // shared by the whole process.
        win::DialogScript::Clear();
        win::TakeOutput();
    }
};

TEST_F(ListsAndTrees, CellActionsReachTheListsNotifications)
{
    CListDlg dlg;
    int selected = -1;
    CString area;
    // Pushed actions run before the source is asked. By then row 1 has been selected and cell 2,1
    // double-clicked, so the source finds row 2 selected.
    win::DialogScript::PushAll({L"select 10 1", L"cell 10 2 1 dblclick"});
    win::DialogScript::SetSource([&](std::wstring& a) {
        selected = dlg.m_list.GetNextItem(-1, LVNI_SELECTED);
        // Row 2 was filled with 100 * (2 + 1), hence the 300 expected below.
        area = dlg.m_list.GetItemText(selected, 1);
        a = L"ok";
        win::DialogScript::SetSource(nullptr);
        return true;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(area, L"300");
    // The double click first moves the selection to row 2 and then reports the cell, so its
    // selection entry precedes the click entry.
    EXPECT_THAT(dlg.log, ElementsAre("list selected 1", "list selected 2", "list dblclk 2,1"));
    EXPECT_TRUE(win::TakeOutput().empty());
}

TEST_F(ListsAndTrees, TreeRowsFollowExpansionAndSelectionIsNotified)
{
    CListDlg dlg;
    std::vector<std::wstring> seen;
    // Opening the group makes the rows 绿化, 水面泊岸, 草地, 道路. The down key then moves from row 2 to row
    // 3, which is 道路 again, this time logged with action 2.
    win::DialogScript::PushAll({L"select 11 1", L"dblclick 11 0", L"select 11 2", L"key 11 down"});
    win::DialogScript::SetSource([&](std::wstring& a) {
        seen.push_back(dlg.m_tree.GetItemText(dlg.m_tree.GetSelectedItem()).str());
        seen.push_back((dlg.m_tree.GetItemState(dlg.m_group, TVIS_EXPANDED) & TVIS_EXPANDED) ? L"open" : L"closed");
        a = L"ok";
        win::DialogScript::SetSource(nullptr);
        return true;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Row 1 is "道路" while the group is closed; after the double click opens it row 2 is "草地".
    EXPECT_THAT(dlg.log, ElementsAre("tree 道路 by 1", "tree 绿化 by 1", "tree 草地 by 1", "tree 道路 by 2"));
    EXPECT_THAT(seen, ElementsAre(L"道路", L"open"));
}

TEST_F(ListsAndTrees, AMissingCellIsReportedAndCancels)
{
    CListDlg dlg;
    // The list has rows 0 to 2, so row 7 does not exist. The dialog is cancelled at that action,
    // and the ok queued behind it does not decide the result.
    win::DialogScript::PushAll({L"cell 10 7 0", L"ok"});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_THAT(win::TakeOutput(), ElementsAre(L"dialog 950 (列表): control 10 (SysListView32) has no cell 7,0"));
    // Taking the faults also clears them; a fault left behind would fail the test.
    EXPECT_EQ(win::TakeFaults().size(), 1u);
}

}  // namespace
