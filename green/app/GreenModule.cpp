#include "green/app/GreenModule.h"

#include "ed/AcApDocManager.h"
#include "win/AcUiDialog.h"
#include "win/AfxCore.h"

CAdUiBaseDialog* g_pDimTreeDlg = nullptr;
CAdUiBaseDialog* g_pSzsfDlg = nullptr;

namespace {

void CloseDialog(CAdUiBaseDialog*& dialog)
{
    if (!dialog) return;
    if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
    delete dialog;
    dialog = nullptr;
}

}  // namespace

void CloseGreenDialogs()
{
    CloseDialog(g_pDimTreeDlg);
    CloseDialog(g_pSzsfDlg);
}

namespace greenmodule {

HINSTANCE& Instance()
{
    static HINSTANCE instance = nullptr;
    return instance;
}

// The document manager's stack and the class library's resource module both name the module's resources.
ResourceScope::ResourceScope() : m_previous(AfxGetResourceHandle())
{
    acDocManager->pushResourceHandle(Instance());
    AfxSetResourceHandle(Instance());
}

ResourceScope::~ResourceScope()
{
    AfxSetResourceHandle(m_previous);
    acDocManager->popResourceHandle();
}

}  // namespace greenmodule
