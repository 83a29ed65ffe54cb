#include "landform/ui/DxqmDlg.h"

#include <cmath>

#include "landform/core/SpotValues.h"
#include "win/Resources.h"

bool DxqmFields::Check(CString& reason) const
{
    const auto positive = [](const CString& text) {
        const double value = LeadingNumber(text);
        return value > 0 && std::isfinite(value);
    };
    if (!positive(scale)) {
        reason = _T("比例必须大于0");
        return false;
    }
    if (type == 0 && (!positive(horizontal) || !positive(vertical))) {
        reason = _T("横距和纵距必须大于0");
        return false;
    }
    return true;
}

CDxqmDlg::CDxqmDlg() : CAcUiDialog(IDD) {}

void CDxqmDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module,
                        win::MakeDialog(IDD, L"地形曲面", 170, 110,
                                        {
                                            win::AutoRadioButton(IDC_TRIANGLES, L"三角形曲面", 10, 8, 60, 10, WS_GROUP),
                                            win::AutoRadioButton(IDC_GRID, L"网格曲面", 90, 8, 60, 10),
                                            win::LText(IDC_STATIC, L"横距：", 10, 28, 40, 10),
                                            win::EditText(IDC_HORIZONTAL, 55, 26, 100, 14),
                                            win::LText(IDC_STATIC, L"纵距：", 10, 46, 40, 10),
                                            win::EditText(IDC_VERTICAL, 55, 44, 100, 14),
                                            win::LText(IDC_STATIC, L"比例：", 10, 64, 40, 10),
                                            win::EditText(IDC_SCALE, 55, 62, 100, 14),
                                            win::DefPushButton(IDOK, L"确定", 30, 88, 50, 14),
                                            win::PushButton(IDCANCEL, L"取消", 90, 88, 50, 14),
                                        }));
}

void CDxqmDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_HORIZONTAL, m_fields.horizontal);
    DDX_Text(pDX, IDC_VERTICAL, m_fields.vertical);
    DDX_Text(pDX, IDC_SCALE, m_fields.scale);
}

BOOL CDxqmDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    GetDialogData(_T("横距"), m_fields.horizontal);
    GetDialogData(_T("纵距"), m_fields.vertical);
    GetDialogData(_T("比例"), m_fields.scale);
    CString type;
    if (GetDialogData(_T("类型"), type)) m_fields.type = static_cast<int>(LeadingNumber(type)) ? 1 : 0;
    UpdateData(FALSE);
    SetType(m_fields.type);
    return TRUE;
}

void CDxqmDlg::SetType(int type)
{
    m_fields.type = type;
    CheckRadioButton(IDC_TRIANGLES, IDC_GRID, type ? IDC_TRIANGLES : IDC_GRID);
    GetDlgItem(IDC_HORIZONTAL)->EnableWindow(type == 0);
    GetDlgItem(IDC_VERTICAL)->EnableWindow(type == 0);
}

void CDxqmDlg::OnTriangles() { SetType(1); }
void CDxqmDlg::OnGrid() { SetType(0); }

// A spacing or scale not above 0 would give no grid or a factor later divided by: the dialog stays.
void CDxqmDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    CString reason;
    if (!m_fields.Check(reason)) {
        AfxMessageBox(reason);
        return;
    }
    SetDialogData(_T("横距"), m_fields.horizontal);
    SetDialogData(_T("纵距"), m_fields.vertical);
    SetDialogData(_T("比例"), m_fields.scale);
    CString type;
    type.Format(_T("%d"), m_fields.type);
    SetDialogData(_T("类型"), type);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CDxqmDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_TRIANGLES, OnTriangles)
ON_BN_CLICKED(IDC_GRID, OnGrid)
END_MESSAGE_MAP()
