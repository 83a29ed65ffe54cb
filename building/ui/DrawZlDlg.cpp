/*
 * Builds the colonnade dialog in code, fills it from remembered values and writes them back when
 * the user confirms. The members are the working copy: the handlers first read the controls into
 * them with UpdateData(TRUE), and a picked spacing is then pushed back to the screen. Values are
 * stored only in OnOK, so a cancelled dialog leaves the remembered ones as they were. The keys
 * read in OnInitDialog must stay the same as those written in OnOK.
 */
#include "building/ui/DrawZlDlg.h"

#include "building/ui/DialogIds.h"
#include "ed/acedads.h"
#include "win/Resources.h"

void CDrawZlDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_DRAWZL, L"绘制柱廊", 250, 150);
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    // The order of the list entries carries meaning: DDX_CBIndex stores the zero-based position,
    // so 阵列绘制 is mode 0, which EnableGridFields tests for, and 圆形 is shape 1, which selects the
    // circle picture.
    t.controls = {
        win::LText(IDC_STATIC, L"绘制方式：", 8, 10, 44, 10),
        win::ComboBoxControl(IDC_ZL_MODE, 54, 8, 64, 60, list, {L"阵列绘制", L"逐点绘制"}),
        win::LText(IDC_STATIC, L"柱廊形状：", 8, 28, 44, 10),
        win::ComboBoxControl(IDC_ZL_SHAPE, 54, 26, 64, 60, list, {L"矩形", L"圆形"}),
        win::LText(IDC_STATIC, L"柱廊高度：", 8, 46, 44, 10),
        win::EditText(IDC_ZL_HEIGHT, 54, 44, 64, 12),
        win::LText(IDC_STATIC, L"柱廊行数：", 8, 64, 44, 10),
        win::EditText(IDC_ZL_ROWS, 54, 62, 64, 12),
        win::LText(IDC_STATIC, L"柱廊列数：", 8, 82, 44, 10),
        win::EditText(IDC_ZL_COLUMNS, 54, 80, 64, 12),
        win::PushButton(IDC_ZL_PICKROW, L"纵向间距<", 8, 98, 44, 13),
        win::EditText(IDC_ZL_ROWSPACING, 54, 98, 64, 12),
        win::PushButton(IDC_ZL_PICKCOLUMN, L"横向间距<", 8, 116, 44, 13),
        win::EditText(IDC_ZL_COLUMNSPACING, 54, 116, 64, 12),
        win::GroupBox(IDC_STATIC, L"柱廊预览", 126, 4, 118, 110),
        win::Control(IDC_ZL_PICTURE, L"Static", L"", SS_BITMAP | SS_CENTERIMAGE, 132, 16, 106, 92),
        win::DefPushButton(IDOK, L"确定(&A)", 126, 130, 56, 14),
        win::PushButton(IDCANCEL, L"取消(&C)", 188, 130, 56, 14),
    };
    win::RegisterDialog(module, t);
}

CDrawZlDlg::CDrawZlDlg(CWnd* parent) : CSiteSymbolDlg(IDD_DRAWZL) { (void)parent; }

void CDrawZlDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_ZL_MODE, m_mode);
    DDX_CBIndex(pDX, IDC_ZL_SHAPE, m_shape);
    DDX_Text(pDX, IDC_ZL_HEIGHT, m_height);
    DDX_Text(pDX, IDC_ZL_ROWS, m_rows);
    DDX_Text(pDX, IDC_ZL_COLUMNS, m_columns);
    DDX_Text(pDX, IDC_ZL_ROWSPACING, m_rowSpacing);
    DDX_Text(pDX, IDC_ZL_COLUMNSPACING, m_columnSpacing);
}

void CDrawZlDlg::EnableGridFields()
{
    // Mode 0 enables the four edits and mode 1 greys them. m_mode must be current, so OnModeChange
    // reads the controls before calling this. Greyed edits keep their text and are still read and
    // stored by OnOK.
    for (int id : {IDC_ZL_ROWS, IDC_ZL_COLUMNS, IDC_ZL_ROWSPACING, IDC_ZL_COLUMNSPACING})
        if (CWnd* field = GetDlgItem(id)) field->EnableWindow(m_mode == 0);
}

BOOL CDrawZlDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    StartDialog();
    GetDialogData(_T("绘制方式"), m_mode);
    GetDialogData(_T("柱廊形状"), m_shape);
    GetDialogData(_T("柱廊高度"), m_height);
    GetDialogData(_T("柱廊行数"), m_rows);
    GetDialogData(_T("柱廊列数"), m_columns);
    GetDialogData(_T("水平间距"), m_rowSpacing);
    GetDialogData(_T("垂直间距"), m_columnSpacing);
    GetDialogData(_T("图形单位"), m_inMetres);
    ShowPicture(IDC_ZL_PICTURE, m_shape == 1 ? IDB_ZL_CIRCLE : IDB_ZL_RECT);
    EnableGridFields();
    // Works on the loaded texts through pointers, so it has to come after the GetDialogData calls
    // and before UpdateData(FALSE), which puts the result on screen.
    FollowDrawingUnit({&m_height, &m_rowSpacing, &m_columnSpacing}, m_inMetres);
    UpdateData(FALSE);
    return TRUE;
}

void CDrawZlDlg::OnShapeChange()
{
    UpdateData(TRUE);
    ShowPicture(IDC_ZL_PICTURE, m_shape == 1 ? IDB_ZL_CIRCLE : IDB_ZL_RECT);
}

void CDrawZlDlg::OnModeChange()
{
    UpdateData(TRUE);
    EnableGridFields();
}

void CDrawZlDlg::PickSpacing(CString& text)
{
    // Takes in what has been typed so far, because the UpdateData(FALSE) at the end rewrites all
    // fields from the members and would otherwise undo it.
    UpdateData(TRUE);
    BeginEditorCommand();
    CString prompt;
    prompt.Format(_T("\n指定间距<%s>:"), text.GetString());
    ads_real distance = 0;
    // Only RTNORM replaces the text: a distance of 3.456 becomes 3.46. Enter or Esc keeps the
    // current value, which the prompt shows between angle brackets.
    if (acedGetDist(nullptr, prompt, &distance) == RTNORM) text.Format(_T("%0.2f"), distance);
    CompleteEditorCommand();
    UpdateData(FALSE);
}

void CDrawZlDlg::OnPickRowSpacing() { PickSpacing(m_rowSpacing); }
void CDrawZlDlg::OnPickColumnSpacing() { PickSpacing(m_columnSpacing); }

void CDrawZlDlg::OnOK()
{
    // A row or column count that is not a whole number makes UpdateData fail; the dialog then
    // stays open and nothing is stored.
    if (!UpdateData(TRUE)) return;
    CString number;
    const auto storeInt = [&](const ACHAR* key, int value) {
        number.Format(_T("%d"), value);
        SetDialogData(key, number);
    };
    storeInt(_T("绘制方式"), m_mode);
    storeInt(_T("柱廊形状"), m_shape);
    SetDialogData(_T("柱廊高度"), m_height);
    storeInt(_T("柱廊行数"), m_rows);
    storeInt(_T("柱廊列数"), m_columns);
    SetDialogData(_T("水平间距"), m_rowSpacing);
    SetDialogData(_T("垂直间距"), m_columnSpacing);
    storeInt(_T("图形单位"), m_inMetres);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CDrawZlDlg, CAcUiDialog)
ON_CBN_SELCHANGE(IDC_ZL_SHAPE, OnShapeChange)
ON_CBN_SELCHANGE(IDC_ZL_MODE, OnModeChange)
ON_BN_CLICKED(IDC_ZL_PICKROW, OnPickRowSpacing)
ON_BN_CLICKED(IDC_ZL_PICKCOLUMN, OnPickColumnSpacing)
END_MESSAGE_MAP()
