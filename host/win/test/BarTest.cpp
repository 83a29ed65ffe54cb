// Tool bars in dialogs, the frame's docking and the host's docking control bar.
#include "WinTestSupport.h"
#include "win/AdUiDockControlBar.h"
#include "win/hostonly/DialogScript.h"
#include "win/afxole.h"

using namespace wintest;
using ::testing::ElementsAre;

namespace {

// Dialog 960 with a tool bar of its own. The command and drop-down handlers append to log, which
// outlives the windows, so a test can read after DoModal what was called and in which order.
class CToolDlg : public CDialog {
public:
    CToolDlg() : CDialog(960) {}
    CToolBar m_bar;
    std::vector<std::string> log;
    CRect freeArea;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The bar's window must exist before its buttons are loaded and styled. No id is passed,
        // so the bar gets the default AFX_IDW_TOOLBAR, the id under which the message map expects
        // TBN_DROPDOWN.
        m_bar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY);
        m_bar.LoadToolBar(2227);
        // The index counts the separator too: in {100, 101, 0, 102, 103} index 3 is command 102.
        m_bar.SetButtonStyle(3, TBSTYLE_DROPDOWN);
        // With this style the arrow becomes a part of its own: a click on it sends TBN_DROPDOWN
        // instead of the button's command.
        m_bar.GetToolBarCtrl().SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
        // The query moves nothing; it only stores in freeArea what the bars leave of the client
        // area. The second call places the bars.
        RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &freeArea);
        RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
        return TRUE;
    }
    afx_msg void OnDrawLine() { log.push_back("line"); }
    afx_msg void OnErase() { log.push_back("erase"); }
    int mode = 1;
    afx_msg void OnUpdateMode(CCmdUI* ui) { ui->SetCheck(mode == 1); }
    afx_msg void OnUpdateOther(CCmdUI* ui) { ui->Enable(FALSE); }
    // iItem holds the button's command id and not its index, hence "dropdown 102" for the button
    // at index 3.
    afx_msg void OnDropDown(NMHDR* h, LRESULT* r)
    {
        log.push_back("dropdown " + std::to_string(((NMTOOLBARW*)h)->iItem));
        *r = TBDDRET_DEFAULT;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CToolDlg, CDialog)
ON_COMMAND(100, OnDrawLine)
ON_UPDATE_COMMAND_UI(100, OnUpdateMode)
ON_UPDATE_COMMAND_UI(101, OnUpdateOther)
ON_COMMAND(103, OnErase)
ON_NOTIFY(TBN_DROPDOWN, AFX_IDW_TOOLBAR, OnDropDown)
END_MESSAGE_MAP()

class Bars : public WindowTest {
protected:
    void SetUp() override
    {
        // Script, output and remembered bar states outlive a single test. A state left over here
        // would decide the side on which a later RestoreControlBar docks.
        WindowTest::SetUp();
        win::DialogScript::Clear();
        win::TakeOutput();
        win::ClearControlBarStates();
    }
};

// Registers the template and the tool bar under the ids CToolDlg asks for, 960 and 2227, so it has
// to run before DoModal.
void RegisterToolDialog()
{
    win::RegisterDialog(nullptr,
                        win::MakeDialog(960, L"停车", 200, 100, {win::DefPushButton(IDOK, L"确定", 100, 80, 40, 14)}));
    win::ToolBarTemplate tb;
    // The 0 is a separator: it takes an index but no image. Four buttons remain, so the bitmap of
    // 64 by 15 gives each an image of 16 by 15.
    tb.ids = {100, 101, 0, 102, 103};
    win::RegisterToolBar(nullptr, 2227, tb);
    win::RegisterBitmapPixels(nullptr, 2227, 64, 15, std::vector<COLORREF>(64 * 15, RGB(192, 192, 192)));
}

TEST_F(Bars, AToolBarInADialogSendsItsCommandsAndLeavesTheRestOfTheClientArea)
{
    RegisterToolDialog();

    CToolDlg dlg;
    CRect first, dropdown;
    bool checked = false, otherEnabled = true, unhandledEnabled = true, commandEnabled = false;
    // The source is asked for the next action while the dialog is open, the only time the bar can
    // be measured and clicked. The results go to locals of the test because the bar's window is
    // gone once DoModal returns.
    win::DialogScript::SetSource([&](std::wstring& a) {
        dlg.m_bar.GetItemRect(0, &first);
        dlg.m_bar.GetItemRect(3, &dropdown);
        win::Click(dlg.m_bar.m_hWnd, first.CenterPoint().x, first.CenterPoint().y);
        // The button is 35 wide, 23 for its face and 12 for the arrow. Three pixels from the right
        // edge is inside the arrow; a click at the centre would hit the face and send command 102.
        win::Click(dlg.m_bar.m_hWnd, dropdown.right - 3, dropdown.CenterPoint().y);
        // The clicks come first because this update leaves 102 disabled, and a disabled button
        // answers no click. The four states are read only afterwards.
        dlg.m_bar.UpdateButtons(&dlg, TRUE);
        checked = dlg.m_bar.GetToolBarCtrl().IsButtonChecked(100);
        otherEnabled = dlg.m_bar.GetToolBarCtrl().IsButtonEnabled(101);
        unhandledEnabled = dlg.m_bar.GetToolBarCtrl().IsButtonEnabled(102);
        commandEnabled = dlg.m_bar.GetToolBarCtrl().IsButtonEnabled(103);
        a = L"ok";
        win::DialogScript::SetSource(nullptr);
        return true;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The update looks the command handler up without calling it.
    EXPECT_THAT(dlg.log, ElementsAre("line", "dropdown 102"));
    EXPECT_TRUE(checked);
    EXPECT_TRUE(commandEnabled);  // a command handler and no update handler: enabled
    EXPECT_FALSE(otherEnabled);
    EXPECT_FALSE(unhandledEnabled);  // no command handler and no update handler: disabled
    EXPECT_EQ(first.Width(), 23);
    EXPECT_EQ(dropdown.Width(), 23 + 12);
    EXPECT_EQ(dlg.freeArea.top, 22 + 4);  // the bar's height: buttons and borders
}

TEST_F(Bars, AScriptedClickPressesAToolButtonByItsCommandId)
{
    RegisterToolDialog();
    CToolDlg dlg;
    // Both clicks on 100 reach OnDrawLine. 999 is refused, which cancels the dialog, so the "ok"
    // behind it does not decide the result.
    win::DialogScript::PushAll({L"click 100", L"click 100", L"click 999", L"ok"});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_THAT(dlg.log, ElementsAre("line", "line"));
    // Neither a control nor a button: refused, and the dialog cancelled.
    const std::vector<std::wstring> faults = win::TakeFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find(L"no control 999"), std::wstring::npos);
    // Whatever remains behind the refused click must not answer a later dialog.
    win::DialogScript::Clear();
}

// A docking bar with one edit control. It notes each size reported to it as "WxH", with "
// floating" added when it is not docked.
class CPane : public CAdUiDockControlBar {
public:
    CPane() : CAdUiDockControlBar(2) {}
    std::vector<std::string> sizes;
    CEdit m_child;
    BOOL CreateControlBar(LPCREATESTRUCT) override
    {
        // The child can only be made here, once the bar has a window to be its parent. Create's
        // result is passed on as the success of the whole bar.
        return m_child.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), this, 5);
    }
    void SizeChanged(CRect* r, BOOL floating, int) override
    {
        sizes.push_back(std::to_string(r->Width()) + "x" + std::to_string(r->Height()) + (floating ? " floating" : ""));
    }
};

TEST_F(Bars, DockBarsDockFloatAndComeBackAsTheyWereLeft)
{
    static const CLSID tool = {0xA20D432C, 0x7025, 0x40E4, {0x99, 0x5F, 0x31, 0xA8, 0x69, 0x44, 0xA7, 0x45}};
    CFrameWnd* frame = acedGetAcadFrame();
    ASSERT_NE(frame, nullptr);
    {
        // The first bar lives in a scope of its own, so that it is gone before the second one is
        // made with the same title and tool id.
        CPane pane;
        ASSERT_TRUE(pane.Create(frame, L"图库中心"));
        EXPECT_EQ(pane.GetStyleArgument(), 2);
        EXPECT_TRUE(::IsWindow(pane.m_child.m_hWnd));
        pane.SetToolID(&tool);
        pane.EnableDocking(CBRS_ALIGN_ANY);
        // The side passed is only the fallback. Nothing is remembered yet, so the bar docks left;
        // further down the same argument gives the right side, because that is where the first bar
        // was last docked.
        pane.RestoreControlBar(AFX_IDW_DOCKBAR_LEFT);
        EXPECT_EQ(pane.m_nDockBarID, (UINT)AFX_IDW_DOCKBAR_LEFT);
        EXPECT_FALSE(pane.IsFloating());
        CRect r;
        pane.GetWindowRect(&r);
        CRect fc;
        frame->GetWindowRect(&fc);
        EXPECT_EQ(r.Width(), 200);
        frame->FloatControlBar(&pane, CPoint(300, 200));
        EXPECT_TRUE(pane.IsFloating());
        // The last argument asks for no delay, so visibility can be checked at once. The bar is
        // hidden before it is docked at the right and is not shown again: the second bar must come
        // back both docked right and hidden.
        frame->ShowControlBar(&pane, FALSE, FALSE);
        EXPECT_FALSE(pane.IsWindowVisible());
        frame->DockControlBar(&pane, AFX_IDW_DOCKBAR_RIGHT);
        pane.DestroyWindow();
    }
    CPane again;
    ASSERT_TRUE(again.Create(frame, L"图库中心"));
    again.SetToolID(&tool);
    again.RestoreControlBar(AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(again.m_nDockBarID, (UINT)AFX_IDW_DOCKBAR_RIGHT);
    EXPECT_FALSE(again.IsWindowVisible());
    frame->ShowControlBar(&again, TRUE, FALSE);
    EXPECT_TRUE(again.IsWindowVisible());
    EXPECT_FALSE(again.sizes.empty());
}

// A bar made before it docks (no side yet) and then docked at the left takes the size it was made with; the
// view keeps the rest of the frame, also once the frame lays its bars out again.
TEST_F(Bars, ADockedBarTakesItsOwnSizeAndLeavesTheViewTheRest)
{
    CFrameWnd* frame = acedGetAcadFrame();
    CView* view = acedGetAcadDwgView();
    CPane pane;
    ASSERT_TRUE(pane.CAdUiDockControlBar::Create(frame, L"图库中心", 0, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                                 CRect(0, 0, 410, 400)));
    // This layout runs while the bar still has no side; the one after RestoreControlBar must then
    // make room for it.
    frame->RecalcLayout();
    pane.EnableDocking(CBRS_ALIGN_ANY);
    pane.RestoreControlBar(AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
    CRect bar, drawing, client;
    pane.GetWindowRect(&bar);
    view->GetWindowRect(&drawing);
    frame->GetClientRect(&client);
    EXPECT_EQ(bar.Width(), 410);
    // 420 is the bar's 410 plus a slack of 10 for borders. With a client width of 1000 the view
    // must be wider than 580, where the bar alone would leave 590.
    EXPECT_GT(drawing.Width(), client.Width() - 420);
    pane.DestroyWindow();
    // The frame and its view are not owned by this test, so the room the bar took is given back.
    frame->RecalcLayout();
}

// The system sends WM_DRAWITEM to the parent, and the class library reflects it to the button's
// object, which ends up in DrawItem.
class COwnerDrawButton : public CButton {
public:
    std::vector<std::string> drawn;
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        CDC* dc = CDC::FromHandle(dis->hDC);
        dc->FillSolidRect(&dis->rcItem, RGB(10, 20, 30));
        dc->SetBkMode(TRANSPARENT);
        dc->DrawText(L"绘制", -1, &dis->rcItem, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        drawn.push_back((dis->itemState & ODS_SELECTED) ? "pressed" : "up");
    }
};

TEST_F(Bars, AnOwnerDrawnButtonPaintsThroughReflection)
{
    CWnd parent;
    // The parent has to be a CWnd, since its message handling does the reflecting.
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    COwnerDrawButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 90, 34), &parent, 7));
    // Painting waits for the message loop; pumping once gives the single "up".
    win::PumpMessages();
    EXPECT_THAT(button.drawn, ElementsAre("up"));
    // The rectangle is the button's client area, 90 - 10 by 34 - 10. The colour is RGB(10, 20, 30)
    // in hexadecimal, and 0x25 is DT_SINGLELINE (0x20), DT_VCENTER (4) and DT_CENTER (1).
    EXPECT_THAT(win::DescribeAll(win::PaintLog(button.m_hWnd)),
                ElementsAre("FillRect 0,0,80,24 #0a141e", "Text \"绘制\" at 27,5 in 0,0,80,24 flags=0x25 #000000"));
    parent.DestroyWindow();
}

}  // namespace

namespace {

class CDropRecorder : public COleDropTarget {
public:
    std::vector<std::string> calls;
    CPoint where;
    DROPEFFECT OnDragEnter(CWnd* w, COleDataObject* d, DWORD k, CPoint p) override
    {
        calls.push_back("enter");
        // Entering answers through OnDragOver, so one entry logs "enter" and "over". The second
        // "over" the test expects comes from a separate call before the drop.
        return OnDragOver(w, d, k, p);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) override
    {
        calls.push_back("over");
        return DROPEFFECT_COPY;
    }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint p) override
    {
        calls.push_back(data->IsDataAvailable(CF_UNICODETEXT) ? "drop with text" : "drop");
        where = p;
        return TRUE;
    }
};

TEST_F(Bars, ADragIsDroppedWhereTheScriptSays)
{
    CDropRecorder target;
    COleDataSource source;
    // The block is never filled, as the test only asks whether the format is available. The data
    // source takes the handle over, so it is not freed here.
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 8);
    source.CacheGlobalData(CF_UNICODETEXT, text);
    ASSERT_TRUE(acedStartOverrideDropTarget(&target));
    // DoDragDrop returns only when the drag is over, so its answer has to be in the script
    // beforehand.
    win::DialogScript::Push(L"drop 400,300");
    EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE), (DROPEFFECT)DROPEFFECT_COPY);
    EXPECT_TRUE(acedEndOverrideDropTarget(&target));
    EXPECT_THAT(target.calls, ElementsAre("enter", "over", "over", "drop with text"));
    EXPECT_EQ(target.where, CPoint(400, 300));
    // The one drop has been used up, so this drag finds no answer and ends without effect.
    EXPECT_EQ(source.DoDragDrop(), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_THAT(win::TakeOutput(), ElementsAre(L"drag: no drop waiting; cancelled"));
}

}  // namespace
