#include "SymbolchooserModule.h"

#include "symbolchooser/ui/DialogIds.h"
#include "win/CommCtrl.h"
#include "win/Resources.h"

namespace symbolchooser {

HINSTANCE& ModuleInstance()
{
    static HINSTANCE instance = nullptr;
    return instance;
}

namespace {

win::DialogTemplate PickerTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_SYMBOLCHOOSER;
    dialog.caption = L"选择图块";
    dialog.cx = 188;
    dialog.cy = 160;
    dialog.controls = {
        win::Control(IDC_BLOCK_LIST, L"SysListView32", L"List1", LVS_ICON | LVS_AUTOARRANGE | WS_BORDER | WS_TABSTOP, 7,
                     7, 174, 146),
        win::DefPushButton(IDOK, L"确定", 37, 139, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 131, 139, 50, 14),
    };
    return dialog;
}

win::DialogTemplate VehicleTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_INSERT_SWC;
    dialog.caption = L"插入三维车辆";
    dialog.cx = 136;
    dialog.cy = 97;
    dialog.controls = {
        win::GroupBox(IDC_STATIC, L"参数设置", 7, 4, 122, 64),
        win::LText(IDC_STATIC, L"缩放比例：", 14, 18, 42, 8),
        win::EditText(IDC_SCALE, 58, 16, 48, 12),
        win::PushButton(IDC_MODIFY, L"修改", 110, 16, 14, 12, BS_OWNERDRAW | WS_TABSTOP),
        win::LText(IDC_STATIC, L"旋转角(度)：", 14, 34, 44, 8),
        win::EditText(IDC_ROTATION, 58, 32, 48, 12),
        win::PushButton(IDC_PICK_ANGLE, L"图面拾取", 110, 32, 14, 12, BS_OWNERDRAW | WS_TABSTOP),
        win::LText(IDC_STATIC, L"图块名称：", 14, 50, 42, 8),
        win::EditText(IDC_BLOCKNAME, 58, 48, 48, 12),
        win::PushButton(IDC_CHOOSE_BLOCK, L"选择图块", 110, 48, 14, 12, BS_OWNERDRAW | WS_TABSTOP),
        win::PushButton(IDC_INSERT, L"插入", 22, 76, 40, 14),
        win::PushButton(IDCANCEL, L"退出", 74, 76, 40, 14),
    };
    return dialog;
}

win::DialogTemplate BuildingTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_DRAW_SWJZ;
    dialog.caption = L"插入三维建筑";
    dialog.cx = 136;
    dialog.cy = 108;
    dialog.controls = {
        win::GroupBox(IDC_STATIC, L"参数设置", 7, 4, 122, 78),
        win::LText(IDC_STATIC, L"层数：", 14, 18, 42, 8),
        win::EditText(IDC_STOREYS, 58, 16, 48, 12),
        win::LText(IDC_STATIC, L"缩放比例：", 14, 34, 42, 8),
        win::EditText(IDC_SCALE, 58, 32, 48, 12),
        win::LText(IDC_STATIC, L"旋转角(度)：", 14, 50, 44, 8),
        win::EditText(IDC_ROTATION, 58, 48, 48, 12),
        win::PushButton(IDC_PICK_ANGLE, L"图面拾取", 110, 48, 14, 12, BS_OWNERDRAW | WS_TABSTOP),
        win::LText(IDC_STATIC, L"图块名称：", 14, 66, 42, 8),
        win::EditText(IDC_BLOCKNAME, 58, 64, 48, 12),
        win::PushButton(IDC_CHOOSE_BLOCK_JZ, L"选择图块", 110, 64, 14, 12, BS_OWNERDRAW | WS_TABSTOP),
        win::PushButton(IDC_INSERT, L"插入", 22, 88, 40, 14),
        win::PushButton(IDCANCEL, L"退出", 74, 88, 40, 14),
    };
    return dialog;
}

win::DialogTemplate ChooserTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_DOCKDIALOG;
    dialog.caption = L"";
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN | DS_MODALFRAME;
    dialog.cx = 298;
    dialog.cy = 218;
    dialog.controls = {
        win::Control(IDC_VIEW_MENU, L"Button", L"视图", WS_TABSTOP, 2, 2, 30, 12),
        win::Control(IDC_LIBRARY_TREE, L"SysTreeView32", L"",
                     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_TRACKSELECT | WS_BORDER |
                         WS_TABSTOP,
                     2, 16, 90, 200),
        win::Control(IDC_LIBRARY_LIST, L"SysListView32", L"", LVS_ICON | WS_TABSTOP, 94, 16, 202, 150),
        win::EditText(IDC_LIBRARY_DESCRIPTION, 94, 168, 202, 48, ES_MULTILINE | ES_READONLY | WS_BORDER | WS_VSCROLL),
    };
    return dialog;
}

win::MenuTemplate ViewMenu()
{
    win::MenuTemplate menu;
    menu.items = {{0,
                   L"工具条下拉",
                   0,
                   {{32776, L"大图表(&G)"}, {32777, L"小图表(&M)"}, {32778, L"列  表(&L)"}, {32779, L"详细资料(&D)"}}}};
    return menu;
}

}  // namespace

void RegisterResources(HINSTANCE module)
{
    win::RegisterDialog(module, ChooserTemplate());
    win::RegisterMenu(module, IDR_VIEW_MENU, ViewMenu());
    win::RegisterDialog(module, PickerTemplate());
    win::RegisterDialog(module, VehicleTemplate());
    win::RegisterDialog(module, BuildingTemplate());
}

}  // namespace symbolchooser
