/*
 * Puts seven dialog templates, one toolbar and its button strings into the module's resource
 * registry. The dialogs are constructed from an id alone, so this has to run before the first of
 * them opens.
 */
#include "tool/ui/ToolResources.h"

#include "tool/ui/CzthDlg.h"
#include "tool/ui/DhwzDlg.h"
#include "tool/ui/DhwzModel.h"
#include "tool/ui/TcmjDlg.h"
#include "tool/ui/TmbzDlg.h"
#include "tool/ui/YcbzDlg.h"
#include "tool/ui/YxwzDlg.h"
#include "tool/ui/ZfbzDlg.h"
#include "win/Resources.h"

void RegisterToolResources(HINSTANCE module)
{
    CDhwzDlg::RegisterTemplate(module);
    CTmbzDlg::RegisterTemplate(module);
    CZfbzDlg::RegisterTemplate(module);
    CYcbzDlg::RegisterTemplate(module);
    CTcmjDlg::RegisterTemplate(module);
    CYxwzDlg::RegisterTemplate(module);
    CCzthDlg::RegisterTemplate(module);
    win::ToolBarTemplate bar;
    bar.ids.assign(std::begin(kDhwzToolbarIds), std::end(kDhwzToolbarIds));
    win::RegisterToolBar(module, 240, bar);
    // By the MFC convention, the part before the newline is the status bar prompt and the part
    // after it is the tooltip.
    win::RegisterString(module, 32778, L"小标\n下标");
    win::RegisterString(module, 32779, L"上标\n上标");
    win::RegisterString(module, 32780, L"圆圈文字\n圆文文字");
}
