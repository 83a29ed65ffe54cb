#include "drawinglib/ui/InsertTypeDlg.h"

#include "drawinglib/ui/DialogIds.h"

namespace drawinglib {

CInsertTypeDlg::CInsertTypeDlg(CWnd* parent) : CAcUiDialog(IDD_INSERT_TYPE, parent) {}

BEGIN_MESSAGE_MAP(CInsertTypeDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_UNIT_METRES, OnUnit)
ON_BN_CLICKED(IDC_UNIT_MILLIMETRES, OnUnit)
END_MESSAGE_MAP()

BOOL CInsertTypeDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CheckDlgButton(IDC_UNIT_METRES, m_unit == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_UNIT_MILLIMETRES, m_unit == 1 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CInsertTypeDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_AUTO_SCALE, m_autoScale);
    DDX_Check(dx, IDC_EXPLODE, m_explode);
}

void CInsertTypeDlg::OnUnit()
{
    UpdateData(TRUE);
    m_unit = IsDlgButtonChecked(IDC_UNIT_MILLIMETRES) == BST_CHECKED ? 1 : 0;
}

}  // namespace drawinglib
