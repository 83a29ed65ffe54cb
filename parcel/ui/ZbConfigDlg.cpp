/*
 * Moves the default indicators between g_Optbook.parcelDefaults and a nine-column grid. FillGrid
 * copies the settings into the control and Apply copies them back; until then edits live only in
 * the grid. The same class works as a settings page or as a dialog of its own, and m_page decides
 * whether its OK and Cancel have any effect.
 */
#include "parcel/ui/ZbConfigDlg.h"

#include "base/settings/DistOptbook.h"
#include "ed/acedads.h"
#include "parcel/ui/SettingsDialogIds.h"
#include "parcel/ui/TemplateParts.h"
#include "win/Resources.h"

namespace {
const UINT kCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
}

void CZbConfigDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_ZBCONFIG, L"指标缺省", 312, 190);
    t.controls = {
        win::Control(IDC_GRID, L"MFCGridCtrl", L"", WS_BORDER | WS_TABSTOP, 4, 4, 304, 160),
        win::PushButton(IDC_ZB_DEFAULTS, L"默认值", 4, 170, 50, 14),
        parceltemplates::Disabled(win::PushButton(IDC_ZB_DEFAULTS2, L"默认值", 60, 170, 50, 14)),
        win::DefPushButton(IDOK, L"确定", 200, 170, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 258, 170, 50, 14),
    };
    win::RegisterDialog(module, t);
}

CZbConfigDlg::CZbConfigDlg(CWnd* parent, bool page) : CAcUiDialog(IDD_ZBCONFIG, parent), m_page(page) {}

void CZbConfigDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_GridControl(pDX, IDC_GRID, m_grid);
}

BOOL CZbConfigDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    if (m_page) {
        // A page closes with its dialog, not by buttons of its own.
        for (int id : {IDOK, IDCANCEL})
            if (CWnd* button = GetDlgItem(id)) button->ShowWindow(SW_HIDE);
    }
    FillGrid();
    return TRUE;
}

void CZbConfigDlg::FillGrid()
{
    const GridTexts grid = DefaultsGrid(g_Optbook.parcelDefaults);
    m_grid.DeleteAllItems();
    m_grid.SetRowCount(int(grid.size()));
    m_grid.SetColumnCount(9);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(1);
    m_grid.SetEditable(TRUE);
    for (int r = 0; r < int(grid.size()); ++r)
        for (int c = 0; c < 9; ++c) {
            // The indexing is unchecked, so each row from DefaultsGrid must hold at least nine
            // texts.
            m_grid.SetItemText(r, c, grid[size_t(r)][size_t(c)]);
            m_grid.SetItemFormat(r, c, kCellFormat);
        }
}

void CZbConfigDlg::Reload()
{
    // Refilling reads the settings again, so grid edits not yet applied are lost.
    UpdateData(TRUE);
    FillGrid();
}

void CZbConfigDlg::Apply()
{
    UpdateData(TRUE);
    // Closes an open cell editor before the cells are read. OnCancel passes FALSE instead, because
    // its edits are to be dropped.
    m_grid.EndEditing(TRUE);
    const int rows = m_grid.GetRowCount();
    acedSetStatusBarProgressMeter(_T("...正在处理"), 0, rows);
    GridTexts grid;
    // Starts at row 0, so the heading row goes back too and StoreDefaultsGrid receives the same
    // layout that DefaultsGrid produced.
    for (int r = 0; r < rows; ++r) {
        acedSetStatusBarProgressMeterPos(r);
        std::vector<CString> row;
        for (int c = 0; c < 9; ++c) row.push_back(m_grid.GetItemText(r, c));
        grid.push_back(row);
    }
    StoreDefaultsGrid(grid, g_Optbook.parcelDefaults);
    // Ends the progress display begun above; an early return added before this line would leave
    // the meter showing.
    acedRestoreStatusBar();
}

void CZbConfigDlg::OnDefaults()
{
    UpdateData(TRUE);
    FillGrid();
}

void CZbConfigDlg::OnOK()
{
    // Returning here keeps the page's window open and stores nothing, so a page's values are saved
    // only when its owner calls Apply.
    if (m_page) return;
    Apply();
    CAcUiDialog::OnOK();
}

void CZbConfigDlg::OnCancel()
{
    if (m_page) return;
    m_grid.EndEditing(FALSE);
    CAcUiDialog::OnCancel();
}

BEGIN_MESSAGE_MAP(CZbConfigDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_ZB_DEFAULTS, OnDefaults)
END_MESSAGE_MAP()
