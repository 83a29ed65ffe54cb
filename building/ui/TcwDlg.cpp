/*
 * Runs the parking palette, which holds the stall size and the chosen mode while the command
 * k37_tcw is restarted around it. A tool bar click sets the mode and queues the command again; the
 * pick buttons hide the window, ask for a distance in the drawing and write it into a field. Both
 * sizes share one unit flag and are converted together. CloseParkingDialog takes down the single
 * instance held in g_pTcwDlg.
 */
#include "building/ui/TcwDlg.h"

#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "building/module/BuildingModule.h"
#include "building/ui/DialogIds.h"
#include "building/ui/SiteDialogs.h"
#include "ed/AcEdWinMsg.h"
#include "ed/acedads.h"
#include "sys/Crt.h"
#include "win/AdUiDockControlBar.h"
#include "win/Resources.h"

void CTcwDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_TCW, L"停车位", 110, 44, {}, WS_POPUP | WS_CAPTION | WS_SYSMENU);
    t.controls = {
        win::PushButton(IDC_TCW_PICKLENGTH, L"长度<", 6, 6, 40, 13),
        win::EditText(IDC_TCW_LENGTH, 50, 6, 54, 13),
        win::PushButton(IDC_TCW_PICKWIDTH, L"宽度<", 6, 24, 40, 13),
        win::EditText(IDC_TCW_WIDTH, 50, 24, 54, 13),
    };
    win::RegisterDialog(module, t);
    // The button order has to match the mode numbers, since PressModeButton works by index:
    // drawing is 0, picking is 1.
    win::RegisterToolBar(module, IDR_TCW_TOOLBAR, win::ToolBarTemplate{16, 15, {IDC_TCW_DRAW, IDC_TCW_PICK}});
    // MFC shows the part before the line break as the status bar prompt and the part after it as
    // the tooltip.
    win::RegisterString(module, IDC_TCW_DRAW, L"绘制多段线\n绘制段多线");
    win::RegisterString(module, IDC_TCW_PICK, L"选择曲线\n选择曲线");
}

CTcwDlg::CTcwDlg() : CAcUiDialog(IDD_TCW) {}

void CTcwDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TCW_LENGTH, m_length);
    DDX_Text(pDX, IDC_TCW_WIDTH, m_width);
}

// Rewrites both fields from the members even when no unit changed, so text typed but not yet read
// with UpdateData(TRUE) is replaced.
void CTcwDlg::SyncLengthUnits()
{
    FollowDrawingUnit({&m_length, &m_width}, m_inMetres);
    UpdateData(FALSE);
}

// Presses the button at index and releases the others, which makes the bar act like a radio group.
void CTcwDlg::PressModeButton(int index)
{
    CToolBarCtrl& bar = m_toolbar.GetToolBarCtrl();
    for (int i = 0; i < bar.GetButtonCount(); ++i) bar.PressButton(int(m_toolbar.GetItemID(i)), i == index);
}

BOOL CTcwDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    if (!m_toolbar.CreateEx(this, TBSTYLE_FLAT,
                            WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY |
                                CBRS_SIZE_DYNAMIC) ||
        !m_toolbar.LoadToolBar(IDR_TCW_TOOLBAR))
        return -1;
    // Room for the bar: the children move by the offset of the area the bars leave, the window grows.
    CRect start, free;
    GetClientRect(&start);
    // reposQuery moves nothing; it only computes the client area that would remain beside the
    // bars. If a client height of 100 leaves 74 free, the window grows by 26 further down.
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &free);
    const CPoint offset(free.left - start.left, free.top - start.top);
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        // The bar itself is left out, because the last RepositionBars call places it once the
        // window has its final size.
        if (child == &m_toolbar) continue;
        CRect r;
        child->GetWindowRect(&r);
        // GetWindowRect gives screen coordinates, while MoveWindow on a child expects those of the
        // parent's client area.
        ScreenToClient(&r);
        r.OffsetRect(offset);
        child->MoveWindow(&r, FALSE);
    }
    CRect window;
    GetWindowRect(&window);
    window.right += start.Width() - free.Width();
    window.bottom += start.Height() - free.Height();
    MoveWindow(&window, FALSE);
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);

    CString root;
    GetSoftPath(root);
    HBITMAP bitmap =
        static_cast<HBITMAP>(LoadImage(nullptr, root + _T("Sys\\tcw.bmp"), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    // Without the file the buttons have no images.
    if (m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 0) && bitmap) {
        CBitmap strip;
        strip.Attach(bitmap);
        // White becomes the transparent colour. The list copies the image, so strip may free the
        // bitmap at the end of the block.
        m_images.Add(&strip, RGB(255, 255, 255));
    }
    // The tool bar does not own the image list, so m_images is a member that lives as long as the
    // bar.
    m_toolbar.GetToolBarCtrl().SetImageList(&m_images);
    m_toolbar.GetToolBarCtrl().SetHotImageList(&m_images);
    m_toolbar.ModifyStyle(0, TBSTYLE_FLAT);
    // Index 1 matches the initial value of m_mode.
    PressModeButton(1);
    if (CWnd* view = acedGetAcadDwgView()) {
        CRect viewRect, rect;
        view->GetWindowRect(&viewRect);
        GetWindowRect(&rect);
        // Lines the palette's top up with the drawing view, keeping its left edge and size.
        MoveWindow(rect.left, viewRect.top, rect.Width(), rect.Height());
    }
    SyncLengthUnits();
    return TRUE;
}

// Sets the mode before the command is queued, so the restarted command finds the new value. Focus
// goes to the drawing first, away from the palette. The message still reaches the base class
// afterwards, which the handlers of the pick buttons depend on.
BOOL CTcwDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id == IDC_TCW_DRAW || id == IDC_TCW_PICK) {
        if (HWND view = adsw_acadDocWnd()) ::SetFocus(view);
        m_mode = id == IDC_TCW_DRAW ? 0 : 1;
        PressModeButton(m_mode);
        ClearAcadCmdLine();
        CAD_SendStringToExecute(_T("k37_tcw"), true);
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

// The format needs one %s, which receives the current text as the value shown in the prompt. A
// picked distance is rounded to two decimals, 5.4567 becoming "5.46", and the window returns. On
// any other result the text stays as it was, the window remains hidden here and k37_tcw is queued
// again.
void CTcwDlg::PickDistance(CString& text, const ACHAR* format)
{
    ShowWindow(SW_HIDE);
    CString prompt;
    prompt.Format(format, text.GetString());
    ads_real distance = 0;
    if (acedGetDist(nullptr, prompt, &distance) == RTNORM) {
        text.Format(_T("%0.2f"), distance);
        UpdateData(FALSE);
        ShowWindow(SW_SHOW);
    } else {
        ClearAcadCmdLine();
        CAD_SendStringToExecute(_T("k37_tcw"), true);
    }
}

void CTcwDlg::OnPickLength()
{
    // Reads the fields first, so the prompt shows what was typed and the later UpdateData(FALSE)
    // does not undo an edit in the other field.
    UpdateData(TRUE);
    PickDistance(m_length, _T("\n指定长度<%s>:"));
}

void CTcwDlg::OnPickWidth()
{
    UpdateData(TRUE);
    PickDistance(m_width, _T("\n指定宽度<%s>:"));
}

// Answers AutoCAD's question whether the palette keeps the focus: yes while the cursor is over the
// window, otherwise the drawing may take it. Both the rectangle and the cursor are in screen
// coordinates.
LRESULT CTcwDlg::OnAcadKeepFocus(WPARAM, LPARAM)
{
    CRect rect;
    GetWindowRect(&rect);
    CPoint cursor;
    GetCursorPos(&cursor);
    return rect.PtInRect(cursor) ? TRUE : FALSE;
}

void CloseParkingDialog()
{
    if (!g_pTcwDlg) return;
    // The window has to go before the object that handles its messages. Clearing the pointer
    // afterwards makes a second call return at once.
    if (g_pTcwDlg->GetSafeHwnd()) g_pTcwDlg->DestroyWindow();
    delete g_pTcwDlg;
    g_pTcwDlg = nullptr;
}

BEGIN_MESSAGE_MAP(CTcwDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_TCW_PICKLENGTH, OnPickLength)
ON_BN_CLICKED(IDC_TCW_PICKWIDTH, OnPickWidth)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()
