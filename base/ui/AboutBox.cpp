/*
 * Shows a small modal about box whose template is built in code, registered under the module's
 * instance and then run by its number like a compiled resource.
 */
#include "base/ui/AboutBox.h"

#include "base/module/BaseModule.h"
#include "win/AfxDialog.h"
#include "win/Resources.h"

namespace {

const UINT IDD_ABOUTBOX = 206;

win::DialogTemplate AboutBoxTemplate()
{
    return win::MakeDialog(IDD_ABOUTBOX, L"关于基础模块", 200, 82,
                           {
                               win::LText(IDC_STATIC, L"总图规划设计 基础模块", 12, 12, 176, 10),
                               win::LText(IDC_STATIC, L"记录、设置、图层标准与绘图工具", 12, 26, 176, 10),
                               win::LText(IDC_STATIC, L"版本 1.0", 12, 40, 176, 10),
                               win::DefPushButton(IDOK, L"确定", 75, 60, 50, 14),
                           });
}

}  // namespace

void ghAbout()
{
    HINSTANCE module = basemodule::Instance();
    win::RegisterDialog(module, AboutBoxTemplate());
    // The module's resources are the ones in use while its dialog runs.
    HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(module);
    CDialog about(IDD_ABOUTBOX);
    about.DoModal();
    // DoModal returns only after the box has closed, so from here on resource lookups go through
    // the handle that was in force before.
    AfxSetResourceHandle(previous);
}
