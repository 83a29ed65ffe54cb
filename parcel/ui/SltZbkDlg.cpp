/*
 * Lets the user pick an indicator style from a list and previews its drawing. The choice lives in
 * m_style: the constructor takes the starting value, each selection overwrites it, and the caller
 * reads it once the dialog has closed with IDOK. The preview, the OK check and the edit button
 * work from m_style and not from the list row, so TakeSelectedStyle has to update it first.
 */
#include "parcel/ui/SltZbkDlg.h"

#include "base/util/HostWrappers.h"
#include "parcel/graph/ParcelLabels.h"
#include "parcel/module/ParcelModule.h"
#include "symbolchooser/preview/GsPreviewCtrl.h"
#include "sys/Shell.h"
#include "win/Resources.h"

void CSltZbkDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_SLTZBK, L"选择指标块形式", 230, 140);
    t.controls = {
        win::ListBoxControl(IDC_STYLE_LIST, 6, 6, 80, 110),
        win::LText(IDC_STYLE_FRAME, L"", 92, 6, 132, 110, SS_BLACKFRAME),
        win::DefPushButton(IDOK, L"确定", 6, 122, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 62, 122, 50, 14),
        win::PushButton(IDC_STYLE_EDIT, L"编辑块样式", 150, 122, 74, 14),
    };
    win::RegisterDialog(module, t);
}

CSltZbkDlg::CSltZbkDlg(const CString& style, CWnd* parent) : CAcUiDialog(IDD_SLTZBK, parent), m_style(style) {}

CSltZbkDlg::~CSltZbkDlg() = default;

BOOL CSltZbkDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CenterWindow();
    CStringArray names;
    IndicatorStyleNames(names);
    for (int i = 0; i < names.GetSize(); ++i) List()->AddString(names[i]);
    // The preview is created over the static frame. The frame's rectangle comes in screen
    // coordinates, while a child window is placed in client coordinates.
    if (CWnd* frame = GetDlgItem(IDC_STYLE_FRAME)) {
        CRect r;
        frame->GetWindowRect(&r);
        ScreenToClient(&r);
        m_preview = std::make_unique<CGsPreviewCtrl>();
        m_preview->Create(_T("预览"), WS_CHILD | WS_VISIBLE, r, this, IDC_STYLE_PREVIEW);
        m_preview->InitGraphics(parcelmodule::Instance(), 1);
    }
    const int row = List()->FindStringExact(-1, m_style);
    if (row >= 0) {
        List()->SetCurSel(row);
        Preview();
    }
    // Without a listed style there is no drawing to open, so the button waits for OnSelectStyle.
    GetDlgItem(IDC_STYLE_EDIT)->EnableWindow(row >= 0);
    return TRUE;
}

// The style drawing's whole model space is the label block.
void CSltZbkDlg::Preview()
{
    if (!m_preview || m_style.IsEmpty()) return;
    m_preview->ShowLibraryBlock(IndicatorStylePath(m_style), _T("*Model_Space"));
}

bool CSltZbkDlg::TakeSelectedStyle()
{
    const int row = List()->GetCurSel();
    if (row < 0) return false;
    CString name;
    List()->GetText(row, name);
    if (name.IsEmpty()) return false;
    m_style = name;
    return true;
}

void CSltZbkDlg::OnSelectStyle()
{
    if (!TakeSelectedStyle()) return;
    Preview();
    GetDlgItem(IDC_STYLE_EDIT)->EnableWindow(TRUE);
}

void CSltZbkDlg::OnChooseStyle()
{
    if (TakeSelectedStyle()) EndDialog(IDOK);
}

// Looks m_style up in the list again, because the constructor's style may not be among the
// entries; on failure the dialog stays open.
void CSltZbkDlg::OnOK()
{
    if (m_style.IsEmpty() || List()->FindStringExact(-1, m_style) < 0) {
        AfxMessageBox(_T("请选择块名"));
        return;
    }
    CAcUiDialog::OnOK();
}

// EndDialog only ends the modal loop, so m_style is still valid for the path below. The caller
// sees IDOK, as after a normal choice.
void CSltZbkDlg::OnEditStyle()
{
    EndDialog(IDOK);
    ClearAcadCmdLine();
    ShellExecute(nullptr, _T("open"), IndicatorStylePath(m_style), nullptr, nullptr, SW_SHOWNORMAL);
}

BEGIN_MESSAGE_MAP(CSltZbkDlg, CAcUiDialog)
ON_LBN_SELCHANGE(IDC_STYLE_LIST, OnSelectStyle)
ON_LBN_DBLCLK(IDC_STYLE_LIST, OnChooseStyle)
ON_BN_CLICKED(IDC_STYLE_EDIT, OnEditStyle)
END_MESSAGE_MAP()
