#include "building/ui/PropertyDialogs.h"

#include "building/ui/DialogIds.h"

CBldTypeDlg::CBldTypeDlg() : CAcUiDialog(IDD_BLDTYPE) {}

void CBldTypeDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_BLDTYPE, m_type);
}

CMendLayerDlg::CMendLayerDlg() : CAcUiDialog(IDD_MENDLAYER) {}

void CMendLayerDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEXTHEIGHT, m_textHeight);
    DDX_Text(pDX, IDC_FLOORELEVATION, m_radius);
}

BOOL CMendLayerDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CenterWindow();
    GetDialogData(_T("高度"), m_textHeight);
    GetDialogData(_T("半径"), m_radius);
    GetDialogData(_T("类型"), m_form);
    ShowForm();
    UpdateData(FALSE);
    return TRUE;
}

// Ticks the radio of the form and enables only its edit box.
void CMendLayerDlg::ShowForm()
{
    CheckDlgButton(IDC_FORMTEXT, m_form == kText ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FORMDOTS, m_form == kDots ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_TEXTHEIGHT)->EnableWindow(m_form == kText);
    GetDlgItem(IDC_FLOORELEVATION)->EnableWindow(m_form == kDots);
}

void CMendLayerDlg::OnText()
{
    UpdateData(TRUE);
    m_form = kText;
    ShowForm();
}

void CMendLayerDlg::OnDots()
{
    UpdateData(TRUE);
    m_form = kDots;
    ShowForm();
}

void CMendLayerDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    SetDialogData(_T("高度"), m_textHeight);
    SetDialogData(_T("半径"), m_radius);
    CString form;
    form.Format(_T("%d"), m_form);
    SetDialogData(_T("类型"), form);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CMendLayerDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_FORMTEXT, OnText)
ON_BN_CLICKED(IDC_FORMDOTS, OnDots)
END_MESSAGE_MAP()

CJzTcDlg::CJzTcDlg() : CAcUiDialog(IDD_JZTC) {}

void CJzTcDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_JZTC_CATEGORY, m_index);
    DDX_Radio(pDX, IDC_JZTC_BLOCKS, m_mode);
}

BOOL CJzTcDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    if (CWnd* parent = GetParent()) {
        SetIcon(parent->GetIcon(TRUE), TRUE);
        SetIcon(parent->GetIcon(FALSE), FALSE);
    }
    CenterWindow();
    // No categories are known, so the list stays empty.
    UpdateData(FALSE);
    return TRUE;
}

void CJzTcDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    // With nothing selected the category is empty.
    m_category.Empty();
    CComboBox* list = static_cast<CComboBox*>(GetDlgItem(IDC_JZTC_CATEGORY));
    if (list && m_index >= 0 && m_index < list->GetCount()) list->GetLBText(m_index, m_category);
    EndDialog(IDOK);
}
