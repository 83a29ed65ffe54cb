#include "tool/ui/TcmjDlg.h"

#include "win/AfxDialog.h"

namespace {

CTcmjDlg*& Instance()
{
    static CTcmjDlg* dialog = nullptr;
    return dialog;
}

}  // namespace

CTcmjDlg::CTcmjDlg() : CAdUiBaseDialog(IDD) {}

void CTcmjDlg::DoDataExchange(CDataExchange* dx)
{
    CAdUiBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_HEIGHT, m_height);
    DDX_Text(dx, IDC_DECIMALS, m_decimals);
    DDX_Text(dx, IDC_PREFIX, m_prefix);
    DDX_Text(dx, IDC_SUFFIX, m_suffix);
}

CTcmjDlg* AreaDialog()
{
    if (!Instance()) Instance() = new CTcmjDlg();
    return Instance();
}

void DestroyAreaDialog()
{
    CTcmjDlg*& dialog = Instance();
    if (dialog && dialog->GetSafeHwnd()) dialog->DestroyWindow();
    delete dialog;
    dialog = nullptr;
}
