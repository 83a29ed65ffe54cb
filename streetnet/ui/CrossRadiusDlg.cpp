/*
 * Shows a sheet of junction radii in a grid, lets the user edit it and saves it on OK. LoadSheet
 * serves both the opening of the dialog and the defaults button; it changes the grid but neither
 * the workbook nor the settings. OnOK takes the texts back out of the grid, checks them, writes
 * the workbook and then rebuilds the settings table from the same matrix.
 */
#include "streetnet/ui/CrossRadiusDlg.h"

#include "base/settings/DistOptbook.h"
#include "ed/AcApDocManager.h"
#include "ed/acedads.h"
#include "streetnet/ui/FiniteFields.h"
#include "streetnet/module/StreetnetResources.h"
#include "win/Resources.h"

namespace {

const UINT kCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

win::DialogTemplate CrossRadiusTemplate()
{
    return win::MakeDialog(
        IDD_CROSSRADIUS, L"道路交叉半径设置", 300, 200,
        {
            win::Control(IDC_CROSSRADIUS_GRID, GRIDCTRL_CLASSNAME, L"", WS_BORDER | WS_TABSTOP, 7, 7, 286, 160),
            win::PushButton(IDC_CROSSRADIUS_DEFAULTS, L"默认参数", 7, 176, 60, 14),
            win::DefPushButton(IDOK, L"确定", 176, 176, 50, 14),
            win::PushButton(IDCANCEL, L"取消", 236, 176, 50, 14),
        });
}

// A missing workbook or sheet leaves the grid as it is, with a word to the user.
bool Report(RadiusSheet result)
{
    if (result == RadiusSheet::NoSpreadsheetProgram) AfxMessageBox(_T("无法初始化excel"), MB_OK);
    if (result == RadiusSheet::Unreadable) AfxMessageBox(_T("无法读取道路交叉半径表:") + RoadConfigPath(), MB_OK);
    return result == RadiusSheet::Done;
}

}  // namespace

BEGIN_MESSAGE_MAP(CCrossRadiusDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_CROSSRADIUS_DEFAULTS, OnDefaults)
END_MESSAGE_MAP()

CCrossRadiusDlg::CCrossRadiusDlg(CWnd* parent) : CAcUiDialog(IDD_CROSSRADIUS, parent) {}

void CCrossRadiusDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_GridControl(dx, IDC_CROSSRADIUS_GRID, m_grid);
}

BOOL CCrossRadiusDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    LoadSheet(_T("new"));
    return TRUE;
}

void CCrossRadiusDlg::OnDefaults() { LoadSheet(_T("default")); }

void CCrossRadiusDlg::LoadSheet(const CString& sheetName)
{
    RadiusMatrix cells;
    // Returns before the grid is cleared, so the previous contents survive a failed load.
    if (!Report(ReadRadiusSheet(RoadConfigPath(), sheetName, cells))) return;
    // The first row sets the column count; an empty matrix gives 0, and cells beyond that count in
    // longer rows are passed over below.
    const int columns = cells.empty() ? 0 : (int)cells[0].size();
    m_grid.DeleteAllItems();
    m_grid.SetRowCount((int)cells.size());
    m_grid.SetColumnCount(columns);
    // Row 0 and column 0 hold the road widths and stay in place as headings. RadiusRecords reads
    // the same row and column as widths.
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(1);
    for (int r = 0; r < (int)cells.size(); ++r) {
        for (int c = 0; c < (int)cells[r].size() && c < columns; ++c) {
            GV_ITEM item;
            item.mask = GVIF_TEXT | GVIF_FORMAT;
            item.row = r;
            item.col = c;
            item.nFormat = kCellFormat;
            item.strText = cells[r][c];
            m_grid.SetItem(&item);
        }
        m_grid.SetRowHeight(r, 25);
    }
    for (int c = 0; c < columns; ++c) m_grid.SetColumnWidth(c, c == 0 ? 50 : 40);
}

// Includes the fixed headings, so the matrix has the same layout as the one LoadSheet received.
RadiusMatrix CCrossRadiusDlg::GridTexts() const
{
    RadiusMatrix cells(m_grid.GetRowCount());
    for (int r = 0; r < (int)cells.size(); ++r)
        for (int c = 0; c < m_grid.GetColumnCount(); ++c) cells[r].push_back(m_grid.GetItemText(r, c));
    return cells;
}

// The grid goes to the sheet "new" and to the settings table; the dialog closes whatever the workbook did.
void CCrossRadiusDlg::OnOK()
{
    // Closes an open cell editor first, so that its text is in the grid when GridTexts reads it.
    m_grid.EndEditing(TRUE);
    const RadiusMatrix cells = GridTexts();
    for (const auto& row : cells)
        for (const CString& cell : row)
            if (!FieldsAreFinite({{L"道路交叉半径表", cell}})) return;
    acedSetStatusBarProgressMeter(_T("...正在处理"), 0, (int)cells.size());
    // The settings table is rebuilt only after the workbook was written, so a failed write leaves
    // the old radii in use. The status bar is restored in both cases.
    if (Report(WriteRadiusSheet(RoadConfigPath(), cells))) RadiusRecords(cells, g_Optbook.roadDefaults);
    acedRestoreStatusBar();
    CAcUiDialog::OnOK();
}

void RegisterCrossRadiusResources(HINSTANCE module) { win::RegisterDialog(module, CrossRadiusTemplate()); }

void cmdIntersectionRadiusSettings()
{
    // Declared before the dialog so that it is destroyed after it and covers the dialog's whole
    // life.
    StreetnetResourceScope resources;
    CCrossRadiusDlg dialog;
    dialog.DoModal();
}
