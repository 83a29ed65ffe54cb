/*
 * Keeps the single area dialog object and moves its four fields between controls and members. The
 * object is made on the first request and can exist without a window. Its values survive closing
 * the window, until the destroy function deletes the object.
 */
#include "tool/ui/TcmjDlg.h"

#include "win/Resources.h"
#include "win/WinControls.h"

#include "win/AfxDialog.h"

namespace {

CTcmjDlg*& Instance()
{
    // Returned by reference, so the functions below can set and clear the one pointer.
    static CTcmjDlg* dialog = nullptr;
    return dialog;
}

}  // namespace

CTcmjDlg::CTcmjDlg() : CAdUiBaseDialog(IDD) {}

void CTcmjDlg::DoDataExchange(CDataExchange* dx)
{
    CAdUiBaseDialog::DoDataExchange(dx);
    // The height is transferred as text, so a half-typed number does not fail the transfer; the
    // decimals must parse as an integer.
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
    // The window has to go before its C++ object, and there may be an object without one.
    if (dialog && dialog->GetSafeHwnd()) dialog->DestroyWindow();
    delete dialog;
    // Clears the shared pointer through the reference, so a later request makes a new dialog with
    // default values instead of using the deleted one.
    dialog = nullptr;
}

// Modeless: the area label follows its fields while it is dragged.
void CTcmjDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module, win::MakeDialog(CTcmjDlg::IDD, L"面积标注", 150, 80,
                                                {
                                                    win::LText(IDC_STATIC, L"字高:", 7, 9, 40, 10),
                                                    win::EditText(CTcmjDlg::IDC_HEIGHT, 50, 7, 90, 13),
                                                    win::LText(IDC_STATIC, L"小数位数:", 7, 26, 40, 10),
                                                    win::EditText(CTcmjDlg::IDC_DECIMALS, 50, 24, 90, 13),
                                                    win::LText(IDC_STATIC, L"前缀:", 7, 43, 40, 10),
                                                    win::EditText(CTcmjDlg::IDC_PREFIX, 50, 41, 90, 13),
                                                    win::LText(IDC_STATIC, L"后缀:", 7, 60, 40, 10),
                                                    win::EditText(CTcmjDlg::IDC_SUFFIX, 50, 58, 90, 13),
                                                },
                                                WS_POPUP | WS_CAPTION | WS_SYSMENU));
}
