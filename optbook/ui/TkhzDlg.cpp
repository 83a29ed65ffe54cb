/*
 * Runs the frame dialog around two modeless child pages, one for standard and one for user frames,
 * of which ShowFramePage shows the one frameKind names. The pages are reached through the globals
 * g_pBztkDlg and g_pTkfaDlg, which OnInitDialog must fill before any other method uses them. The
 * paper-space box switches the drawing's TILEMODE at once, so both ways of cancelling put the
 * opening value back, whereas OK leaves the drawing in the space chosen. Each way out releases the
 * previews before the dialog closes.
 */
#include "optbook/ui/TkhzDlg.h"

#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "optbook/core/SettingsText.h"
#include "optbook/ui/BztkDlg.h"
#include "optbook/ui/FramePages.h"
#include "optbook/ui/TkfaDlg.h"
#include "sys/Crt.h"

namespace {

const ACHAR* const kKindKey = _T("类型");

}  // namespace

CTkhzDlg::CTkhzDlg(CWnd* parent) : CAcUiDialog(IDD, parent), paperSpace(0), frameKind(0), cancelled(0) {}

BEGIN_MESSAGE_MAP(CTkhzDlg, CAcUiDialog)
ON_BN_CLICKED(334, OnCancelButton)
ON_BN_CLICKED(330, OnSwitchKind)
ON_BN_CLICKED(322, OnPaperSpace)
END_MESSAGE_MAP()

void CTkhzDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Check(dx, 322, paperSpace);
    DDX_CBString(dx, 225, scaleText);
}

BOOL CTkhzDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    // Read before the user can touch the paper-space box, since this is the value that cancelling
    // restores.
    CAD_GetVarInt(_T("TILEMODE"), m_openingTileMode);
    GetDlgItem(329)->ShowWindow(SW_HIDE);
    // Pages left from an earlier opening go first, because the two globals are overwritten next.
    DestroyFramePages();
    g_pBztkDlg = new CBztkDlg(this);
    g_pBztkDlg->Create(CBztkDlg::IDD, this);
    g_pTkfaDlg = new CTkfaDlg(this);
    g_pTkfaDlg->Create(CTkfaDlg::IDD, this);
    RestoreKind();
    ShowFramePage();
    scaleText = savedScale = g_Optbook.drawScale;
    // This needs paperSpace as ShowFramePage has just set it from TILEMODE. savedScale keeps the
    // drawing scale, so clearing the box later brings it back.
    if (paperSpace == 1) scaleText = _T("1");
    UpdateData(FALSE);
    return TRUE;
}

// A stored kind other than 0 or 1 counts as the standard frame.
void CTkhzDlg::RestoreKind()
{
    CString stored;
    if (GetDialogData(kKindKey, stored)) frameKind = _ttoi(stored) == 1 ? 1 : 0;
}

void CTkhzDlg::SaveKind()
{
    CString text;
    text.Format(_T("%d"), frameKind);
    SetDialogData(kKindKey, text);
}

void CTkhzDlg::ShowFramePage()
{
    CRect rect;
    GetDlgItem(329)->GetWindowRect(&rect);
    ScreenToClient(&rect);
    CWnd* shown = frameKind == 1 ? static_cast<CWnd*>(g_pTkfaDlg) : g_pBztkDlg;
    CWnd* hidden = frameKind == 1 ? static_cast<CWnd*>(g_pBztkDlg) : g_pTkfaDlg;
    hidden->ShowWindow(SW_HIDE);
    shown->MoveWindow(&rect);
    shown->ShowWindow(SW_SHOW);
    // The button names the kind it would switch to, not the one on show.
    SetDlgItemText(330, frameKind == 1 ? _T("标准图框") : _T("用户图框"));
    int tileMode = 1;
    CAD_GetVarInt(_T("TILEMODE"), tileMode);
    // TILEMODE is 0 in a layout and 1 in model space, the reverse of the check box.
    paperSpace = tileMode == 0 ? 1 : 0;
    UpdateData(FALSE);
}

void CTkhzDlg::ReleasePreviews()
{
    g_pBztkDlg->preview.Release();
    g_pTkfaDlg->preview.Release();
}

void CTkhzDlg::RestoreTileMode()
{
    int tileMode = m_openingTileMode;
    CAD_GetVarInt(_T("TILEMODE"), tileMode);
    if (tileMode != m_openingTileMode) CAD_SetvarInt(_T("TILEMODE"), m_openingTileMode);
}

// "插入": a user frame must be picked, and the scale must be a positive number.
void CTkhzDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    if (frameKind == 1 && (g_pTkfaDlg->scheme.IsEmpty() || g_pTkfaDlg->frameName.IsEmpty())) {
        AfxMessageBox(_T("请选择图框"));
        return;
    }
    if (!IsPositiveNumber(scaleText)) {
        AfxMessageBox(_T("请输入大于0的数值"));
        return;
    }
    if (frameKind == 0) {
        // The page is a dialog of its own, so the parent's UpdateData does not read its edits.
        g_pBztkDlg->UpdateData(TRUE);
        if (!IsPositiveNumber(g_pBztkDlg->lengthText) || !IsPositiveNumber(g_pBztkDlg->widthText)) {
            AfxMessageBox(_T("请输入大于0的数值"));
            return;
        }
    }
    // Nothing is released or stored until the checks have passed, as a refusal leaves the dialog
    // open and in use.
    ReleasePreviews();
    g_pBztkDlg->CollectParams();
    SaveKind();
    CAcUiDialog::OnOK();
}

// "取消" keeps the kind and ends with OK and the cancelled flag; Esc and the close box keep nothing.
void CTkhzDlg::OnCancelButton()
{
    SaveKind();
    ReleasePreviews();
    cancelled = 1;
    RestoreTileMode();
    CAcUiDialog::OnOK();
}

void CTkhzDlg::OnCancel()
{
    ReleasePreviews();
    RestoreTileMode();
    CAcUiDialog::OnCancel();
}

void CTkhzDlg::OnSwitchKind()
{
    // The typed scale is read first, because ShowFramePage ends by writing the members back to the
    // controls and would overwrite it.
    UpdateData(TRUE);
    frameKind = 1 - frameKind;
    ShowFramePage();
}

void CTkhzDlg::OnPaperSpace()
{
    UpdateData(TRUE);
    CAD_SetvarInt(_T("TILEMODE"), paperSpace == 1 ? 0 : 1);
    // With "500" in the box, ticking saves "500" and shows "1"; clearing shows "500" again. A
    // scale typed while the box is ticked is dropped when it is cleared.
    if (paperSpace == 1) {
        savedScale = scaleText;
        scaleText = _T("1");
    } else {
        scaleText = savedScale;
    }
    UpdateData(FALSE);
}
