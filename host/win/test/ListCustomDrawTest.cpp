// The list view's custom-draw stages as a subclassing class-library object sees them (reflected from its
// dialog), what its answers leave out or add, and the header's divider drag refused by that object first.
#include "WinTestSupport.h"
#include "win/hostonly/DialogScript.h"
#include "win/hostonly/GdiRecord.h"
#include "win/afxcmn.h"

using namespace wintest;
using ::testing::ElementsAre;

namespace {

// Cell stages are the item stages with the CDDS_SUBITEM bit added, so they need case labels of
// their own. An unlisted value gives "?", which would show up in a comparison of the log.
std::string Stage(DWORD stage)
{
    switch (stage) {
        case CDDS_PREPAINT: return "pre";
        case CDDS_POSTPAINT: return "post";
        case CDDS_ITEMPREPAINT: return "item";
        case CDDS_ITEMPOSTPAINT: return "item-post";
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM: return "cell";
        case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM: return "cell-post";
        default: return "?";
    }
}

// Asks for every stage on row 1, leaves out the default drawing of its cell 1 and paints a mark there
// afterwards; refuses dragging the divider of column 1.
class CDrawnList : public CListCtrl {
public:
    std::vector<std::string> stages;
    // When false, OnCustomDraw answers with default drawing and logs nothing, which gives the
    // plain picture to compare with.
    bool custom = true;

protected:
    // The header is a child of the list, so its notifications arrive here. A result of 1 together
    // with TRUE refuses the drag of column 1; other notifications go on to the base class. The
    // notification code is tested before iItem is read, because other codes may carry a different
    // structure.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        auto* h = reinterpret_cast<NMHEADERW*>(lParam);
        if (h->hdr.code == HDN_BEGINTRACKW && h->iItem == 1) {
            *result = 1;
            return TRUE;
        }
        return CListCtrl::OnNotify(wParam, lParam, result);
    }
    // The answer to one stage decides which later stages are sent. Asking for item drawing at the
    // start brings the item stages, and asking for subitem drawing on row 1 brings its cells.
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result)
    {
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
        const DWORD stage = cd->nmcd.dwDrawStage;
        const int row = static_cast<int>(cd->nmcd.dwItemSpec);
        *result = CDRF_DODEFAULT;
        if (!custom) return;
        // This stage and the final one concern the whole control and have no row, so both return
        // before the row text is built.
        if (stage == CDDS_PREPAINT) {
            stages.push_back("pre");
            *result = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
            return;
        }
        if (stage == CDDS_POSTPAINT) {
            stages.push_back("post");
            return;
        }
        // Gives "item 1" for a row and "cell 1,1" for a cell; the column is added only when the
        // subitem bit is set.
        stages.push_back(Stage(stage) + " " + std::to_string(row) +
                         ((stage & CDDS_SUBITEM) ? "," + std::to_string(cd->iSubItem) : ""));
        // Rows 0 and 2 keep the default answer, so they log a single item entry without cells.
        if (stage == CDDS_ITEMPREPAINT && row == 1) *result = CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        // Skipping the default leaves out the text 200, while the post-paint request still brings
        // a later stage in which to draw the mark.
        if (stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM) && cd->iSubItem == 1)
            *result = CDRF_SKIPDEFAULT | CDRF_NOTIFYPOSTPAINT;
        // Only cell 1 asked for this stage, so the mark appears there alone. Its unusual colours
        // are what HasColour looks for.
        if (stage == (CDDS_ITEMPOSTPAINT | CDDS_SUBITEM))
            CDC::FromHandle(cd->nmcd.hdc)->Draw3dRect(CRect(cd->nmcd.rc), RGB(1, 2, 3), RGB(4, 5, 6));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDrawnList, CListCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

class CDrawnDlg : public CDialog {
public:
    CDrawnDlg() : CDialog(951) {}
    CDrawnList m_list;
    // Attaching m_list to control 10 subclasses it, and from then on its reflected notifications
    // reach CDrawnList.
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 10, m_list); }
    BOOL OnInitDialog() override
    {
        // The base call attaches m_list; the columns and rows cannot be added before it.
        CDialog::OnInitDialog();
        m_list.InsertColumn(0, L"名称", LVCFMT_LEFT, 80);
        m_list.InsertColumn(1, L"面积", LVCFMT_RIGHT, 60);
        m_list.InsertColumn(2, L"备注", LVCFMT_LEFT, 60);
        for (int i = 0; i < 3; ++i) {
            m_list.InsertItem(i, (L"地块" + std::to_wstring(i + 1)).c_str());
            // The areas are 100, 200 and 300, so the text 200 belongs to row 1, the row with
            // custom cells.
            m_list.SetItemText(i, 1, std::to_wstring(100 * (i + 1)).c_str());
        }
        return TRUE;
    }
};

class ListCustomDraw : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        win::RegisterDialog(nullptr, win::MakeDialog(951, L"列表", 300, 200,
                                                     {win::Control(10, WC_LISTVIEWW, L"",
                                                                   LVS_REPORT | WS_BORDER | WS_TABSTOP, 5, 5, 250, 100),
                                                      win::DefPushButton(IDOK, L"确定", 200, 180, 40, 14)}));
        win::DialogScript::Clear();
        win::TakeOutput();
    }
    // Runs the body while the dialog is open, then closes it.
    template <class Body>
    void WhileOpen(CDrawnDlg& dlg, Body body)
    {
        // Called when the dialog wants its next action, so the body sees a live, filled list. The
        // source removes itself before returning ok, and the body therefore runs once.
        win::DialogScript::SetSource([&](std::wstring& a) {
            body();
            a = L"ok";
            win::DialogScript::SetSource(nullptr);
            return true;
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
    // Captures a single repaint. Pending paints are pumped first, then both logs are emptied, so
    // leftovers from opening the dialog do not mix in. The result is returned by value and
    // survives the clearing done by a second call.
    std::vector<win::GdiOp> Painted(CDrawnDlg& dlg)
    {
        win::PumpMessages();
        dlg.m_list.stages.clear();
        win::PaintLog(dlg.m_list.m_hWnd).clear();
        dlg.m_list.RedrawWindow();
        return win::PaintLog(dlg.m_list.m_hWnd);
    }
};

// Compares the whole text of an operation, so 地块2 would not match a longer string that contains
// it.
bool Has(const std::vector<win::GdiOp>& ops, const wchar_t* text)
{
    for (const win::GdiOp& op : ops)
        if (op.kind == win::GdiOpKind::Text && op.text == text) return true;
    return false;
}

bool HasColour(const std::vector<win::GdiOp>& ops, COLORREF colour)
{
    for (const win::GdiOp& op : ops)
        if (op.color == colour) return true;
    return false;
}

}  // namespace

TEST_F(ListCustomDraw, EveryStageIsAskedAndTheAnswersAreHonoured)
{
    CDrawnDlg dlg;
    std::vector<win::GdiOp> ops, plain;
    WhileOpen(dlg, [&] {
        ops = Painted(dlg);
        // Same list and same contents, now without custom answers; differences between the two
        // logs come from OnCustomDraw.
        dlg.m_list.custom = false;
        plain = Painted(dlg);
    });
    EXPECT_TRUE(Has(plain, L"200"));
    EXPECT_FALSE(Has(ops, L"200"));  // its default drawing was left out
    EXPECT_TRUE(Has(ops, L"100"));
    EXPECT_TRUE(Has(ops, L"地块2"));
    EXPECT_TRUE(HasColour(ops, RGB(1, 2, 3)));  // the mark painted after the cell
    EXPECT_FALSE(HasColour(plain, RGB(1, 2, 3)));
}

TEST_F(ListCustomDraw, TheStagesInOrder)
{
    CDrawnDlg dlg;
    std::vector<std::string> stages;
    WhileOpen(dlg, [&] {
        Painted(dlg);
        // Copied while the dialog is open, so later paints cannot add entries to the compared
        // list.
        stages = dlg.m_list.stages;
    });
    // Row 1 is the only one opened into cells, and cell 1,1 the only one with a post stage. That
    // stage comes before the next cell, and the row's own post stage follows its last cell.
    EXPECT_THAT(stages, ElementsAre("pre", "item 0", "item 1", "cell 1,0", "cell 1,1", "cell-post 1,1", "cell 1,2",
                                    "item-post 1", "item 2", "post"));
}

TEST_F(ListCustomDraw, TheSubclassingObjectRefusesADividerDragFirst)
{
    CDrawnDlg dlg;
    int widths[3] = {0, 0, 0};
    WhileOpen(dlg, [&] {
        CHeaderCtrl* header = dlg.m_list.GetHeaderCtrl();
        CRect first, second;
        // Both rectangles are taken before any drag, and the loop starts with column 1. Widening
        // column 0 first would move column 1's divider away from its saved position.
        header->GetItemRect(0, first);
        header->GetItemRect(1, second);
        // The divider at a column's right edge belongs to that column.
        for (const CRect& r : {second, first}) {
            win::MouseButton(header->m_hWnd, WM_LBUTTONDOWN, r.right, r.Height() / 2);
            win::MouseMove(header->m_hWnd, r.right + 30, r.Height() / 2);
            win::MouseButton(header->m_hWnd, WM_LBUTTONUP, r.right + 30, r.Height() / 2);
        }
        for (int c = 0; c < 3; ++c) widths[c] = dlg.m_list.GetColumnWidth(c);
    });
    // The refused column keeps its 60, while the same gesture, 30 pixels to the right, widens
    // column 0. That shows the drag itself works.
    EXPECT_EQ(widths[1], 60);
    EXPECT_GT(widths[0], 80);
    EXPECT_EQ(widths[2], 60);
}
