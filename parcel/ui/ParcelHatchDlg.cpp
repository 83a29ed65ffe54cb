/*
 * Hosts three settings pages as child dialogs over a tab and ties them to the shared settings in
 * g_Optbook. OnInitDialog creates the pages and ShowPage makes one visible at a time. ReloadPages
 * follows a successful configuration read, and ApplyPages precedes an export or OK. The style
 * field is bound straight to g_Optbook, so reading the controls changes the settings at once.
 */
#include "parcel/ui/ParcelHatchDlg.h"

#include "base/settings/DistOptbook.h"
#include "parcel/core/ConfigFiles.h"
#include "parcel/ui/AttConfigDlg.h"
#include "parcel/ui/SettingsDialogIds.h"
#include "parcel/ui/SltZbkDlg.h"
#include "parcel/ui/TcPzDlg.h"
#include "parcel/ui/TemplateParts.h"
#include "parcel/ui/ZbConfigDlg.h"
#include "win/Resources.h"
#include "win/afxdlgs.h"

namespace {

const wchar_t* const kConfigFilter = L"配置文件(*xml)|*.xml|";

// A child dialog from its template, made a control of the parent with the template id as its control id.
bool CreatePage(CDialog& page, UINT templateId, CWnd* parent)
{
    // On failure the page has no window; the code that moves and shows pages tests m_hWnd for that
    // reason.
    const win::DialogTemplate* found = win::FindDialog(templateId);
    if (!found) return false;
    // The changes are made to a copy, so the registered template keeps its own style and caption.
    win::DialogTemplate t = *found;
    // Replaces the whole style: the page becomes a child window without frame or title, and
    // DS_CONTROL lets the Tab key move between its controls and the parent's.
    t.style = WS_CHILD | DS_CONTROL;
    t.caption.clear();
    if (!page.CreateIndirect(t, parent)) return false;
    page.SetDlgCtrlID(int(templateId));
    return true;
}

}  // namespace

void CParcelHatchDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_PARCELHATCH, L"地块参数设置", 330, 270);
    t.controls = {
        win::Control(IDC_PH_TAB, L"SysTabControl32", L"", WS_TABSTOP, 5, 5, 320, 215),
        win::GroupBox(IDC_STATIC, L"指标块样式", 5, 222, 150, 26),
        win::EditText(IDC_PH_STYLE, 10, 232, 115, 12),
        win::PushButton(IDC_PH_STYLE_CHOOSE, L"...", 128, 232, 22, 12),
        parceltemplates::Disabled(win::AutoCheckBox(IDC_PH_AUTOUPDATE, L"自动更新子类", 162, 226, 70, 10)),
        parceltemplates::Disabled(win::PushButton(IDC_PH_ATTSETTINGS, L"属性设置", 240, 224, 50, 14)),
        parceltemplates::Disabled(parceltemplates::Frame(IDC_PH_PLACEHOLDER, 296, 224, 28, 14)),
        win::PushButton(IDC_PH_DEFAULTS, L"默认配置", 5, 252, 50, 14),
        win::PushButton(IDC_PH_IMPORT, L"导入配置", 60, 252, 50, 14),
        win::PushButton(IDC_PH_EXPORT, L"导出配置", 115, 252, 50, 14),
        win::DefPushButton(IDOK, L"确定", 220, 252, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 275, 252, 50, 14),
    };
    win::RegisterDialog(module, t);
}

CParcelHatchDlg::CParcelHatchDlg(CWnd* parent) : CAcUiDialog(IDD_PARCELHATCH, parent) {}

CParcelHatchDlg::~CParcelHatchDlg() = default;

void CParcelHatchDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PH_STYLE, g_Optbook.indicatorStyle);
}

BOOL CParcelHatchDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    m_attributes = std::make_unique<CAttConfigDlg>(this);
    m_scheme = std::make_unique<CTcPzDlg>(this);
    m_defaults = std::make_unique<CZbConfigDlg>(this, true);
    CreatePage(*m_attributes, IDD_ATTCONFIG, this);
    CreatePage(*m_scheme, IDD_TCPZ, this);
    CreatePage(*m_defaults, IDD_ZBCONFIG, this);
    CTabCtrl* tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_PH_TAB));
    tab->InsertItem(0, _T("基本参数"));
    tab->InsertItem(1, _T("填充配置"));
    tab->InsertItem(2, _T("指标缺省"));
    CRect area;
    tab->GetClientRect(&area);
    // The pages are children of the dialog and not of the tab, so the tab's area goes through
    // screen coordinates into the dialog's.
    tab->ClientToScreen(&area);
    ScreenToClient(&area);
    // The larger inset at the top keeps the tab headers uncovered.
    const CRect place(area.left + 2, area.top + 20, area.right - 4, area.bottom - 4);
    for (CDialog* page : {static_cast<CDialog*>(m_attributes.get()), static_cast<CDialog*>(m_scheme.get()),
                          static_cast<CDialog*>(m_defaults.get())})
        if (page->m_hWnd) page->MoveWindow(&place);
    ShowPage(0);
    UpdateData(FALSE);
    return TRUE;
}

void CParcelHatchDlg::ShowPage(int index)
{
    const CDialog* pages[] = {m_attributes.get(), m_scheme.get(), m_defaults.get()};
    // A page whose creation failed is skipped, and an index that matches no page hides them all.
    for (int i = 0; i < 3; ++i)
        if (pages[i]->m_hWnd) ::ShowWindow(pages[i]->m_hWnd, i == index ? SW_SHOW : SW_HIDE);
}

BOOL CParcelHatchDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr->idFrom == IDC_PH_TAB && hdr->code == TCN_SELCHANGE) {
        ShowPage(static_cast<CTabCtrl*>(GetDlgItem(IDC_PH_TAB))->GetCurSel());
        *result = 0;
        return TRUE;
    }
    // Notifications other than the tab change must reach the base class, or their normal handling
    // would be lost.
    return CAcUiDialog::OnNotify(wParam, lParam, result);
}

void CParcelHatchDlg::ReloadPages()
{
    m_attributes->Reload();
    m_scheme->Reload();
    m_defaults->Reload();
    // The style field belongs to this dialog and not to a page, so it is refreshed separately.
    UpdateData(FALSE);
}

void CParcelHatchDlg::ApplyPages()
{
    m_scheme->Apply();
    m_defaults->Apply();
    m_attributes->Apply();
}

void CParcelHatchDlg::OnChooseStyle()
{
    // Takes over a style typed but not yet applied, so that the chooser starts from it.
    UpdateData(TRUE);
    CSltZbkDlg chooser(g_Optbook.indicatorStyle, this);
    if (chooser.DoModal() != IDOK) return;
    // Shown in the style field of the attribute page too, so that OK keeps it.
    m_attributes->TakeFields();
    // Assigned between TakeFields and ShowFields: taking the page's fields later could put its old
    // style back, and showing them without taking them first would drop what the user typed there.
    g_Optbook.indicatorStyle = chooser.m_style;
    UpdateData(FALSE);
    m_attributes->ShowFields();
}

void CParcelHatchDlg::OnDefaults()
{
    // The pages are reloaded only after a successful read; after a failure they keep showing what
    // they had.
    if (!ReadParcelConfiguration(ParcelDefaultConfigPath(), true)) {
        AfxMessageBox(_T("无法读取配置文件: ") + ParcelDefaultConfigPath());
        return;
    }
    ReloadPages();
}

void CParcelHatchDlg::OnImport()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kConfigFilter, this);
    if (dialog.DoModal() != IDOK) return;
    const CString path = WithXmlExtension(dialog.GetPathName());
    // A file that does not parse leaves every setting as it was.
    if (!ReadParcelConfiguration(path, true)) {
        AfxMessageBox(_T("无法读取配置文件: ") + path);
        return;
    }
    ReloadPages();
}

void CParcelHatchDlg::OnExport()
{
    UpdateData(TRUE);
    // The page edits go into g_Optbook first, because writeXml writes from there. Cancelling the
    // file dialog stops the writing, not this step.
    ApplyPages();
    g_Optbook.indicatorExcelPath = m_attributes->WorkbookPath();
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kConfigFilter, this);
    if (dialog.DoModal() != IDOK) return;
    g_Optbook.writeXml(WithXmlExtension(dialog.GetPathName()));
}

void CParcelHatchDlg::OnOK()
{
    // The style is shown twice, here and on the page "基本参数": the field that was changed counts. The
    // dialog ends without a second data exchange, which would read this dialog's field again.
    const CString before = g_Optbook.indicatorStyle;
    if (!UpdateData(TRUE)) return;
    const CString typedHere = g_Optbook.indicatorStyle;
    ApplyPages();
    // With "S1" before, "S2" typed here and the page still at "S1", ApplyPages brings back "S1",
    // which equals the old value, so "S2" is restored. If the page holds "S3", that one stays,
    // even when this field was changed too.
    if (g_Optbook.indicatorStyle == before) g_Optbook.indicatorStyle = typedHere;
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CParcelHatchDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_PH_STYLE_CHOOSE, OnChooseStyle)
ON_BN_CLICKED(IDC_PH_DEFAULTS, OnDefaults)
ON_BN_CLICKED(IDC_PH_IMPORT, OnImport)
ON_BN_CLICKED(IDC_PH_EXPORT, OnExport)
END_MESSAGE_MAP()
