// The grid control: its table, painting, and editing cells in place from a dialog script.
#include "WinTestSupport.h"
#include "testsupport/SuiteTest.h"
#include "win/GridCtrl.h"
#include "win/Resources.h"
#include "win/hostonly/DialogScript.h"
#include "win/hostonly/GdiRecord.h"

using namespace wintest;
using ::testing::ElementsAre;

namespace {

// Drives the grid control in two ways: directly in a bare popup window, for its table and
// painting, and inside a modal dialog whose input comes from a queued script. A script has to be
// pushed before DoModal, which returns only when the dialog ends. The dialog fills the grid on
// start, logs the begin and end notifications of edits, and copies cell texts in OnOK, while the
// controls still exist. The tests compare those copies afterwards.
const UINT kDialog = 4300;
const int kGrid = 566;
// Together these flags make 0x8825, the value the paint test expects in the log; the default
// format shows there as 0x8824.
const UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

class CGridDlg : public CDialog {
public:
    CGridDlg() : CDialog(kDialog) {}
    CGridCtrl m_grid;
    std::vector<std::string> log;
    bool refuseRow2 = false;
    std::vector<std::wstring> atOk;  // row 1 when OK was pressed

    void DoDataExchange(CDataExchange* dx) override
    {
        CDialog::DoDataExchange(dx);
        // Ties m_grid to the control. CDialog::OnInitDialog runs this exchange, so the table can
        // be filled only after that base call.
        DDX_GridControl(dx, kGrid, m_grid);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_grid.SetRowCount(4);
        m_grid.SetColumnCount(3);
        m_grid.SetFixedRowCount(1);
        m_grid.SetFixedColumnCount(1);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                m_grid.SetItemText(r, c, (std::to_wstring(r) + L"," + std::to_wstring(c)).c_str());
        return TRUE;
    }
    void OnOK() override
    {
        // Read before the base call, which ends the dialog. An edit still open when OK is pressed
        // has been stored by now, as the Tab case checks with "9".
        for (int c = 0; c < 3; ++c) atOk.push_back(m_grid.GetItemText(1, c).str());
        CDialog::OnOK();
    }
    afx_msg void OnBegin(NMHDR* h, LRESULT* result)
    {
        auto* nm = (NM_GRIDVIEW*)h;
        log.push_back("begin " + std::to_string(nm->iRow) + "," + std::to_string(nm->iColumn));
        *result = 0;
    }
    // A result of -1 refuses the new text, 0 accepts it. The log entry is made before that choice,
    // so a refused edit shows an end entry too.
    afx_msg void OnEnd(NMHDR* h, LRESULT* result)
    {
        auto* nm = (NM_GRIDVIEW*)h;
        log.push_back("end " + std::to_string(nm->iRow) + "," + std::to_string(nm->iColumn));
        *result = refuseRow2 && nm->iRow == 2 ? -1 : 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGridDlg, CDialog)
ON_NOTIFY(GVN_BEGINLABELEDIT, kGrid, OnBegin)
ON_NOTIFY(GVN_ENDLABELEDIT, kGrid, OnEnd)
END_MESSAGE_MAP()

class Grid : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        win::RegisterDialog(nullptr, win::MakeDialog(kDialog, L"表格", 200, 150,
                                                     {win::Control(kGrid, GRIDCTRL_CLASSNAME, L"",
                                                                   WS_BORDER | WS_TABSTOP, 5, 5, 190, 100),
                                                      win::DefPushButton(IDOK, L"确定", 100, 130, 40, 14),
                                                      win::PushButton(IDCANCEL, L"取消", 150, 130, 40, 14)}));
        win::DialogScript::Clear();
        win::TakeOutput();
    }
    void TearDown() override
    {
        win::DialogScript::Clear();
        WindowTest::TearDown();
    }
    // A grid alone in a popup parent, for the table calls.
    CGridCtrl& standalone()
    {
        parent = CreateLogWindow("parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300);
        EXPECT_TRUE(grid.Create(RECT{0, 0, 300, 200}, CWnd::FromHandle(parent), kGrid));
        return grid;
    }
    HWND parent = nullptr;
    CGridCtrl grid;
};

TEST_F(Grid, KeepsCellsSizesAndFixedBandsAcrossResizing)
{
    CGridCtrl& g = standalone();
    EXPECT_EQ(g.GetRowCount(), 0);
    ASSERT_TRUE(g.SetRowCount(3));
    ASSERT_TRUE(g.SetColumnCount(2));
    g.SetFixedRowCount(1);
    g.SetFixedColumnCount(1);
    EXPECT_TRUE(g.SetItemText(2, 1, L"6.5"));
    EXPECT_TRUE(g.SetItemFormat(2, 1, kCentred));
    EXPECT_TRUE(g.SetItemBkColour(2, 1, RGB(236, 255, 255)));
    EXPECT_TRUE(g.SetRowHeight(2, 25));
    EXPECT_TRUE(g.SetColumnWidth(0, 50));
    // Growing keeps what was set; new cells are empty with the default format.
    g.SetRowCount(5);
    g.SetColumnCount(4);
    EXPECT_EQ(g.GetItemText(2, 1), L"6.5");
    EXPECT_EQ(g.GetItemFormat(2, 1), kCentred);
    EXPECT_EQ(g.GetItemBkColour(2, 1), RGB(236, 255, 255));
    EXPECT_EQ(g.GetItemText(4, 3), L"");
    EXPECT_EQ(g.GetItemFormat(4, 3), (UINT)GRIDCTRL_DEFAULT_FORMAT);
    EXPECT_EQ(g.GetRowHeight(2), 25);
    EXPECT_EQ(g.GetColumnWidth(0), 50);
    // With one fixed row and one fixed column, a cell is fixed if its row or its column is 0, so
    // 1,1 is the first that scrolls.
    EXPECT_TRUE(g.IsCellFixed(0, 3));
    EXPECT_TRUE(g.IsCellFixed(3, 0));
    EXPECT_FALSE(g.IsCellFixed(1, 1));
    EXPECT_TRUE(g.GetItemState(0, 2) & GVIS_FIXED);
    // Outside the table every call fails and reads nothing.
    EXPECT_FALSE(g.SetItemText(5, 0, L"x"));
    EXPECT_FALSE(g.SetItemText(-1, 0, L"x"));
    EXPECT_EQ(g.GetItemText(0, 4), L"");
    EXPECT_FALSE(g.SetRowHeight(9, 10));
    EXPECT_EQ(g.GetColumnWidth(4), -1);
    // Shrinking cuts cells off; more fixed rows than rows adds rows.
    g.SetRowCount(2);
    EXPECT_EQ(g.GetItemText(2, 1), L"");
    EXPECT_FALSE(g.SetItemText(2, 1, L"x"));
    g.SetFixedRowCount(3);
    EXPECT_EQ(g.GetRowCount(), 3);
    EXPECT_TRUE(g.DeleteAllItems());
    EXPECT_EQ(g.GetRowCount(), 0);
    EXPECT_EQ(g.GetColumnCount(), 0);
    EXPECT_EQ(g.GetFixedRowCount(), 0);
    EXPECT_EQ(g.GetFixedColumnCount(), 0);
}

TEST_F(Grid, PaintsEveryCellWithItsFormatAndColour)
{
    CGridCtrl& g = standalone();
    g.SetRowCount(2);
    g.SetColumnCount(2);
    g.SetFixedRowCount(1);
    // Widths of 50 and 40 put column 1 at x 50 to 90; a default row of 20 above one of 25 puts row
    // 1 at y 20 to 45.
    g.SetColumnWidth(0, 50);
    g.SetColumnWidth(1, 40);
    g.SetRowHeight(1, 25);
    g.SetItemText(0, 1, L"7");
    g.SetItemText(1, 1, L"一段很长的文字");
    g.SetItemFormat(1, 1, kCentred);
    g.SetItemBkColour(1, 1, RGB(236, 255, 255));
    win::PaintLog(g).clear();
    g.Invalidate();
    win::PumpMessages();
    std::vector<std::string> cell;
    // Keeps the operations on column 1 by matching its cell and text rectangles, the latter inset
    // by 2 at the sides and 1 above and below. The 36 pixels left hold two characters and the
    // dots, 26 + 9 = 35, and the line starts at 21 + (23 - 13) / 2 = 26.
    for (const std::string& op : win::DescribeAll(win::PaintLog(g)))
        for (const char* at : {"50,20,90,45", "50,0,90,20", "52,1,88,19", "52,21,88,44"})
            if (op.find(at) != std::string::npos) cell.push_back(op);
    // The scrolled cells first, the fixed row over them.
    EXPECT_THAT(cell, ElementsAre("FillRect 50,20,90,45 #ecffff", "FrameRect 50,20,90,45 #a0a0a0",
                                  "Text \"一段...\" at 52,26 in 52,21,88,44 flags=0x8825 #000000",
                                  "FillRect 50,0,90,20 #f0f0f0", "FrameRect 50,0,90,20 #a0a0a0",
                                  "Text \"7\" at 52,3 in 52,1,88,19 flags=0x8824 #000000"));
}

TEST_F(Grid, ScriptedEditsStoreTypedTextAndKeepFixedCells)
{
    // Scripts name the grid as 566, then pass 0 for keys that follow the focus. In the Tab case
    // "1,1" is open, End moves the caret behind it and typing 0 gives "1,10". An escaped edit logs
    // a begin without an end; a fixed cell logs neither.
    struct Case {
        const char* what;
        std::vector<std::wstring> actions;
        std::vector<std::wstring> row1;  // at OK
        std::wstring row2col1;
        std::vector<std::string> log;
    } cases[] = {
        {"typing on a selected cell replaces it; Enter stores",
         {L"cell 566 1 1", L"type 566 7.5", L"key 0 enter", L"ok"},
         {L"1,0", L"7.5", L"1,2"},
         L"2,1",
         {"begin 1,1", "end 1,1"}},
        {"a double-click edits the text; Tab stores and moves right, OK stores the next",
         {L"cell 566 1 1 dblclick", L"key 0 end", L"type 0 0", L"key 0 tab", L"type 0 9", L"ok"},
         {L"1,0", L"1,10", L"9"},
         L"2,1",
         {"begin 1,1", "end 1,1", "begin 1,2", "end 1,2"}},
        {"Escape drops the edit",
         {L"cell 566 1 1 dblclick", L"type 0 x", L"key 0 escape", L"ok"},
         {L"1,0", L"1,1", L"1,2"},
         L"2,1",
         {"begin 1,1"}},
        {"fixed cells are not edited",
         {L"cell 566 0 1 dblclick", L"cell 566 1 0 dblclick", L"ok"},
         {L"1,0", L"1,1", L"1,2"},
         L"2,1",
         {}},
        {"the parent refuses a text; Down stores and moves down",
         {L"cell 566 1 1", L"type 566 5", L"key 0 down", L"type 0 6", L"key 0 enter", L"ok"},
         {L"1,0", L"5", L"1,2"},
         L"2,1",
         {"begin 1,1", "end 1,1", "begin 2,1", "end 2,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        win::DialogScript::Clear();
        CGridDlg dlg;
        dlg.refuseRow2 = true;
        win::DialogScript::PushAll(c.actions);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.atOk, c.row1);
        EXPECT_EQ(dlg.log, c.log);
        // Catches a script step that failed without changing the results compared above.
        EXPECT_TRUE(win::TakeFaults().empty());
    }
}

// Adds rows after the base has filled the first four, so row 40 starts empty and far below the
// view.
class CLongGridDlg : public CGridDlg {
public:
    BOOL OnInitDialog() override
    {
        CGridDlg::OnInitDialog();
        m_grid.SetRowCount(50);
        return TRUE;
    }
    // Goes straight to CDialog::OnOK, so atOk stays empty here. GetCellRect is asked while the
    // window still exists and returns FALSE for a cell scrolled out of view.
    void OnOK() override
    {
        far = m_grid.GetItemText(40, 2).str();
        RECT r;
        firstRowShown = m_grid.GetCellRect(1, 1, &r);
        CDialog::OnOK();
    }
    std::wstring far;
    // Starts TRUE so that the later check for FALSE also proves OnOK ran.
    BOOL firstRowShown = TRUE;
};

TEST_F(Grid, ACellOutOfViewIsScrolledToForTheScript)
{
    CLongGridDlg dlg;
    // Reaching row 40 scrolls row 1 out of view; the edit then goes on as in a visible row.
    win::DialogScript::PushAll({L"cell 566 40 2", L"type 566 far", L"key 0 enter", L"ok"});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.far, L"far");
    EXPECT_FALSE(dlg.firstRowShown);
    // A row the grid does not have is refused, and the dialog cancelled.
    CLongGridDlg missing;
    // With 50 rows the last index is 49. The cell step fails, so the ok behind it does not decide
    // the outcome: DoModal gives IDCANCEL and one fault is reported.
    win::DialogScript::PushAll({L"cell 566 60 1", L"ok"});
    EXPECT_EQ(missing.DoModal(), IDCANCEL);
    EXPECT_EQ(win::TakeFaults().size(), 1u);
    win::DialogScript::Clear();
}

}  // namespace
