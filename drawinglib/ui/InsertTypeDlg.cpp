/*
 * Builds a small dialog in code and carries its choices in three public ints. The caller reads and
 * sets those members around the dialog's run. The check boxes travel through DDX, while the unit's
 * radio buttons are set in OnInitDialog and read back at each click.
 */
#include "drawinglib/ui/InsertTypeDlg.h"

#include "drawinglib/ui/DialogIds.h"
#include "win/Resources.h"

namespace drawinglib {

namespace {

win::DialogTemplate InsertTypeTemplate()
{
    // WS_GROUP on the first radio button opens the group in which the two auto radio buttons clear
    // each other.
    return win::MakeDialog(IDD_INSERT_TYPE, L"块插入方式", 170, 104,
                           {
                               win::GroupBox(IDC_STATIC, L"单位", 7, 4, 156, 40),
                               win::LText(IDC_STATIC, L"图块的原始单位", 14, 16, 70, 8),
                               win::AutoRadioButton(IDC_UNIT_METRES, L"米", 14, 28, 40, 10, WS_GROUP),
                               win::AutoRadioButton(IDC_UNIT_MILLIMETRES, L"毫米", 70, 28, 40, 10),
                               win::AutoCheckBox(IDC_AUTO_SCALE, L"随图形比例自动缩放", 14, 52, 120, 10),
                               win::AutoCheckBox(IDC_EXPLODE, L"插入后自动炸开", 14, 66, 120, 10),
                               win::DefPushButton(IDOK, L"确定", 30, 84, 50, 14),
                               win::PushButton(IDCANCEL, L"取消", 90, 84, 50, 14),
                           });
}

}  // namespace

void CInsertTypeDlg::RegisterTemplate(HINSTANCE module) { win::RegisterDialog(module, InsertTypeTemplate()); }

CInsertTypeDlg::CInsertTypeDlg(CWnd* parent) : CAcUiDialog(IDD_INSERT_TYPE, parent) {}

BEGIN_MESSAGE_MAP(CInsertTypeDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_UNIT_METRES, OnUnit)
ON_BN_CLICKED(IDC_UNIT_MILLIMETRES, OnUnit)
END_MESSAGE_MAP()

BOOL CInsertTypeDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    // An m_unit other than 0 or 1 leaves both buttons unchecked.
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
    // An auto radio button has already switched its check when BN_CLICKED arrives, so a click on
    // 毫米 gives 1 and one on 米 gives 0.
    m_unit = IsDlgButtonChecked(IDC_UNIT_MILLIMETRES) == BST_CHECKED ? 1 : 0;
}

}  // namespace drawinglib
