// K37_FGFH: division symbols from the symbol drawing, on their layer.
#include "parcel/commands/Commands.h"

#include "base/layer/LayerParam.h"
#include "base/util/HostWrappers.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/module/ParcelModule.h"
#include "parcel/ui/FgfhDlg.h"
#include "win/CommCtrl.h"
#include "win/Resources.h"

void RegisterSymbolDialog(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_FGFH, L"分规符号", 170, 150);
    t.controls = {
        win::Control(IDC_FGFH_LIST, WC_LISTVIEW, L"List1",
                     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_ICON | LVS_AUTOARRANGE | LVS_SINGLESEL, 6, 6,
                     158, 110),
        win::LText(IDC_STATIC, L"比例：", 6, 124, 24, 10),
        win::EditText(IDC_FGFH_SCALE, 32, 122, 40, 12),
        win::PushButton(IDC_FGFH_INSERT, L"插入", 80, 122, 40, 14),
        win::PushButton(IDOK, L"退出", 124, 122, 40, 14),
    };
    win::RegisterDialog(module, t);
}

void PlaceDivisionSymbols()
{
    CLayer layer(parcellayer::kSection, L"分规符号", 1);
    CString root;
    GetSoftPath(root);
    parcelmodule::ResourceScope resources;
    CFgfhDlg dialog(root + _T("Sys\\Customer\\图库中心\\图块库\\符号图例\\分规符号.dwg"));
    dialog.DoModal();
}
