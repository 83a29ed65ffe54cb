/*
 * Builds the dialog, toolbar and menu templates in code and registers them under a module handle,
 * so that they can be looked up by id. RegisterResources calls the template functions in turn and
 * passes each result on to the win layer. The two 3D insertion dialogs share one frame, one row
 * helper and one button helper, and differ only in their ids, captions, heights and rows. The
 * templates are returned by value; the only state kept here is the handle behind ModuleInstance.
 */
#include "symbolchooser/core/SymbolchooserModule.h"

#include "symbolchooser/ui/DialogIds.h"
#include "win/CommCtrl.h"
#include "win/Resources.h"

namespace symbolchooser {

// Hands out a reference, so the same function serves to set the handle and to read it; it is null
// until a caller has assigned it.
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

// One row of the 3D dialogs' "参数设置" group at height y: a label, an edit and, when buttonId is not 0, the
// small owner-drawn button beside the edit.
void AddParameterRow(win::DialogTemplate& dialog, const wchar_t* label, int editId, int y, int buttonId = 0,
                     const wchar_t* buttonText = L"")
{
    // The label sits 2 units below the top of the edit, which centres its 8-unit text on the
    // 12-unit edit: (12 - 8) / 2 = 2.
    dialog.controls.push_back(win::LText(IDC_STATIC, label, 14, y + 2, 44, 8));
    dialog.controls.push_back(win::EditText(editId, 58, y, 48, 12));
    if (buttonId)
        dialog.controls.push_back(win::PushButton(buttonId, buttonText, 110, y, 14, 12, BS_OWNERDRAW | WS_TABSTOP));
}

// The frame of a 3D dialog (136 units wide) with its "参数设置" group; the caller adds the rows and buttons.
win::DialogTemplate InsertTemplate(UINT id, const wchar_t* caption, int height, int groupHeight)
{
    win::DialogTemplate dialog;
    dialog.id = id;
    dialog.caption = caption;
    dialog.cx = 136;
    dialog.cy = height;
    // 122 is the dialog's width of 136 less a margin of 7 on both sides.
    dialog.controls.push_back(win::GroupBox(IDC_STATIC, L"参数设置", 7, 4, 122, groupHeight));
    return dialog;
}

// Leaves 22 units free on either side of a 136-unit dialog: the buttons cover 22 to 62 and 74 to
// 114.
void AddInsertButtons(win::DialogTemplate& dialog, int y)
{
    dialog.controls.push_back(win::PushButton(IDC_INSERT, L"插入", 22, y, 40, 14));
    dialog.controls.push_back(win::PushButton(IDCANCEL, L"退出", 74, y, 40, 14));
}

win::DialogTemplate VehicleTemplate()
{
    // Rows lie 16 units apart. The last edit ends at 48 + 12 = 60 and the group at 4 + 64 = 68, so
    // buttons at 76 clear both; a further row needs 16 more in both heights and in the buttons' y.
    win::DialogTemplate dialog = InsertTemplate(IDD_INSERT_SWC, L"插入三维车辆", 97, 64);
    AddParameterRow(dialog, L"缩放比例：", IDC_SCALE, 16, IDC_MODIFY, L"修改");
    AddParameterRow(dialog, L"旋转角(度)：", IDC_ROTATION, 32, IDC_PICK_ANGLE, L"图面拾取");
    AddParameterRow(dialog, L"图块名称：", IDC_BLOCKNAME, 48, IDC_CHOOSE_BLOCK, L"选择图块");
    AddInsertButtons(dialog, 76);
    return dialog;
}

win::DialogTemplate BuildingTemplate()
{
    win::DialogTemplate dialog = InsertTemplate(IDD_DRAW_SWJZ, L"插入三维建筑", 108, 78);
    AddParameterRow(dialog, L"层数：", IDC_STOREYS, 16);
    AddParameterRow(dialog, L"缩放比例：", IDC_SCALE, 32);
    AddParameterRow(dialog, L"旋转角(度)：", IDC_ROTATION, 48, IDC_PICK_ANGLE, L"图面拾取");
    AddParameterRow(dialog, L"图块名称：", IDC_BLOCKNAME, 64, IDC_CHOOSE_BLOCK_JZ, L"选择图块");
    AddInsertButtons(dialog, 88);
    return dialog;
}

win::DialogTemplate ChooserTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_DOCKDIALOG;
    dialog.caption = L"";
    // WS_CLIPCHILDREN keeps the dialog from painting over the child windows placed in it.
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN | DS_MODALFRAME;
    dialog.cx = 298;
    dialog.cy = 218;
    // Where the frame window starts.
    dialog.controls = {win::Control(IDC_FRAME_PLACEHOLDER, L"Static", L"", SS_BLACKFRAME, 0, 0, 63, 52)};
    return dialog;
}

win::ToolBarTemplate ChooserToolBar()
{
    win::ToolBarTemplate bar;
    bar.ids = {ID_FIRST_BUTTON,   ID_SECOND_BUTTON,      0, ID_TOGGLE_TREE,
               ID_TOGGLE_PREVIEW, ID_TOGGLE_DESCRIPTION, 0, IDC_VIEW_MENU};
    return bar;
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
    // A dialog template carries its own id; the menu and the toolbar do not, so theirs are passed
    // beside them.
    win::RegisterDialog(module, ChooserTemplate());
    win::RegisterMenu(module, IDR_VIEW_MENU, ViewMenu());
    win::RegisterToolBar(module, IDR_CHOOSER_TOOLBAR, ChooserToolBar());
    win::RegisterDialog(module, PickerTemplate());
    win::RegisterDialog(module, VehicleTemplate());
    win::RegisterDialog(module, BuildingTemplate());
}

}  // namespace symbolchooser
