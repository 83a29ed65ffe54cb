/*
 * Lets the user pick a drawing from the user-frame library and previews it. OnInitDialog creates
 * the preview, works out the library folder and fills the scheme combo; FillFrameList then lists
 * the drawings of the chosen scheme. A change of scheme only refills the list, while a click on a
 * frame stores scheme and frameName and loads the drawing. Until the next click those two still
 * describe the last frame picked, even when the list already shows another scheme.
 */
#include "optbook/ui/TkfaDlg.h"

#include "base/util/HostWrappers.h"
#include "optbook/module/OptbookModule.h"

const ACHAR* const kDefaultScheme = _T("默认方案");

namespace {

const UINT kPreviewId = 9999;

}  // namespace

// The folder must end in a backslash, as none is added after it. With scheme "A" and name "F1" the
// result is the folder plus "A\F1.dwg"; with the default scheme it is the folder plus "F1.dwg".
CString UserFramePath(const CString& folder, const CString& scheme, const CString& name)
{
    return folder + (scheme == kDefaultScheme ? CString() : scheme + _T("\\")) + name + _T(".dwg");
}

CTkfaDlg::CTkfaDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

CTkfaDlg::~CTkfaDlg()
{
    // The window must go while the preview is still a whole object, before the member destructors
    // run.
    if (preview.m_hWnd != nullptr) preview.DestroyWindow();
}

BEGIN_MESSAGE_MAP(CTkfaDlg, CAcUiDialog)
ON_CBN_SELCHANGE(331, OnSchemeChanged)
ON_LBN_SELCHANGE(228, OnFrameChanged)
END_MESSAGE_MAP()

CString CTkfaDlg::FramePath() const { return UserFramePath(userFrameFolder, scheme, frameName); }

void CTkfaDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, 228, frameList);
}

BOOL CTkfaDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    // Control 333 only marks the place: its rectangle can be read while it is hidden, and is
    // turned from screen to client coordinates for the child window.
    CWnd* frameBox = GetDlgItem(333);
    frameBox->ShowWindow(SW_HIDE);
    CRect rect;
    frameBox->GetWindowRect(&rect);
    ScreenToClient(&rect);
    preview.Create(_T("预览"), WS_CHILD | WS_VISIBLE, rect, this, kPreviewId);
    preview.InitGS(optbookmodule::Instance(), true);
    preview.ShowWindow(SW_SHOW);

    GetSoftPath(userFrameFolder);
    userFrameFolder += _T("Sys\\Customer\\图框\\用户图框\\");
    SetDlgItemText(332, userFrameFolder);
    auto* schemes = static_cast<CComboBox*>(GetDlgItem(331));
    schemes->AddString(kDefaultScheme);
    CStringArray folders;
    GetSubDir(userFrameFolder, folders);
    for (int i = 0; i < folders.GetSize(); ++i) schemes->AddString(folders[i]);
    // SetCurSel sends no selection message, so the list has to be filled by hand.
    schemes->SetCurSel(0);
    FillFrameList();
    UpdateData(FALSE);
    return TRUE;
}

void CTkfaDlg::FillFrameList()
{
    auto* schemes = static_cast<CComboBox*>(GetDlgItem(331));
    const int chosen = schemes->GetCurSel();
    if (chosen < 0) return;
    CString name;
    schemes->GetLBText(chosen, name);
    CStringArray drawings;
    // The default scheme is a label and not a folder on disk, so it reads the library folder
    // itself.
    GetFileNameByDir(name == kDefaultScheme ? userFrameFolder : userFrameFolder + name, _T(".dwg"), drawings);
    frameList.ResetContent();
    for (int i = 0; i < drawings.GetSize(); ++i) frameList.AddString(drawings[i]);
}

void CTkfaDlg::ShowSelectedFrame()
{
    auto* schemes = static_cast<CComboBox*>(GetDlgItem(331));
    const int chosen = schemes->GetCurSel();
    if (chosen < 0) return;
    schemes->GetLBText(chosen, scheme);
    const int picked = frameList.GetCurSel();
    if (picked < 0) return;
    frameList.GetText(picked, frameName);
    preview.LoadDrawing(FramePath());
}

void CTkfaDlg::OnSchemeChanged() { FillFrameList(); }

void CTkfaDlg::OnFrameChanged()
{
    UpdateData(TRUE);
    ShowSelectedFrame();
}
