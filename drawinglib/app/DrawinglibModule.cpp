/*
 * Builds the module's dialogs, menus and tool bar as templates in code and registers them under
 * its module handle. Each builder returns a fresh template by value and touches no shared state;
 * RegisterResources hands them over together with the tool tips. Ids are the only link between a
 * template and the code that handles its controls and commands, so an id changed here must change
 * there too. Positions and sizes in the dialogs are dialog units, which scale with the dialog
 * font.
 */
#include "drawinglib/app/DrawinglibModule.h"

#include "drawinglib/ui/DialogIds.h"
#include "win/CommCtrl.h"
#include "win/Resources.h"

namespace drawinglib {

// Returns a reference, so a caller can store the handle through it; it reads null until then. A
// local static is set up at the first call, so the order in which global objects are constructed
// doesn't matter.
HINSTANCE& ModuleInstance()
{
    static HINSTANCE instance = nullptr;
    return instance;
}

namespace {

// A child dialog whose one hidden control marks where the frame window goes (below the tool bar).
win::DialogTemplate DockDialogTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_DOCKDIALOG;
    dialog.caption = L"";
    // DS_CONTROL lets the dialog act as part of its parent, including for tab movement, and
    // WS_CLIPCHILDREN keeps its painting off the child windows.
    dialog.style = WS_CHILD | DS_CONTROL | WS_CLIPCHILDREN;
    dialog.cx = 230;
    dialog.cy = 230;
    dialog.controls = {win::Control(IDC_FRAME_PLACEHOLDER, L"Static", L"", SS_BLACKFRAME, 0, 0, 20, 20)};
    return dialog;
}

win::DialogTemplate NewDirTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_NEW_DIR;
    dialog.caption = L"新建目录";
    dialog.cx = 186;
    dialog.cy = 66;
    // IDOK and IDCANCEL are the standard ids, so Enter and Escape work without extra handlers. The
    // button row is centred: it runs from 40 to 146 in a width of 186, leaving 40 on both sides.
    dialog.controls = {
        win::GroupBox(IDC_STATIC, L"设置", 7, 4, 172, 34),  win::LText(IDC_NAME_LABEL, L"文件夹名:", 14, 18, 40, 8),
        win::EditText(IDC_NAME_EDIT, 56, 16, 116, 12),      win::DefPushButton(IDOK, L"确定", 40, 45, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 96, 45, 50, 14),
    };
    return dialog;
}

win::ToolBarTemplate DockToolBar()
{
    win::ToolBarTemplate bar;
    // A 0 is a separator, which gives groups of three, three and two buttons.
    bar.ids = {ID_TOGGLE_TREE,    ID_TOGGLE_PREVIEW, ID_TOGGLE_DESCRIPTION, 0,
               ID_SELECT_ALL,     ID_INSERT_MODE,    ID_DELETE_BLOCKS,      0,
               ID_REPLACE_BLOCKS, ID_INSERT_BLOCK};
    return bar;
}

// The tool bar's strings: status text, line break, tip.
const struct {
    UINT id;
    const wchar_t* text;
} kToolTips[] = {
    {ID_TOGGLE_TREE, L"树壮视图切换\n树壮视图切换"},
    {ID_TOGGLE_PREVIEW, L"预览\n预览"},
    {ID_TOGGLE_DESCRIPTION, L"说明\n说明"},
    {ID_SELECT_ALL, L"选中所有图块\n选中所有图块"},
    {ID_INSERT_MODE, L"设置选中图块的插入方式\n设置选中图块的插入方式"},
    {ID_DELETE_BLOCKS, L"删除选中的图块\n删除选中的图块"},
    {ID_REPLACE_BLOCKS, L"图快替换\n图快替换"},
    {ID_INSERT_BLOCK, L"插快\n插快"},
};

// The commands hang under one captioned item without an id, since a context menu is shown from a
// popup and not from the menu bar level.
win::MenuTemplate TreeMenu()
{
    win::MenuTemplate menu;
    menu.items = {{0,
                   L"目录",
                   0,
                   {{ID_OPEN_FOLDER, L"打开目录(&O)"},
                    {ID_RESCAN_FOLDER, L"刷新目录(U)"},
                    {ID_NEW_FOLDER, L"新建子目录(&N)"},
                    {ID_DELETE_FOLDER, L"删除本目录(&E)"},
                    {ID_NEW_DRAWING, L"新建DWG(&F)"},
                    {ID_DELETE_DRAWING, L"删除DWG(&E)"}}}};
    return menu;
}

win::DialogTemplate RenameTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_RENAME_BLOCK;
    dialog.caption = L"修改块名";
    dialog.cx = 186;
    dialog.cy = 74;
    // The old name is a static text, so it can be read but not edited. It is empty here and has to
    // be filled at run time.
    dialog.controls = {
        win::LText(IDC_STATIC, L"原块名:", 10, 10, 36, 8), win::LText(IDC_OLD_NAME, L"", 48, 10, 128, 8),
        win::LText(IDC_STATIC, L"新块名:", 10, 28, 36, 8), win::EditText(IDC_NEW_NAME, 48, 26, 128, 12),
        win::DefPushButton(IDOK, L"确定", 40, 52, 50, 14), win::PushButton(IDCANCEL, L"取消", 96, 52, 50, 14),
    };
    return dialog;
}

win::DialogTemplate AddBlockTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_ADD_BLOCK;
    dialog.caption = L"块插入";
    // WS_THICKFRAME makes this dialog resizable; the positions below are only its starting layout.
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    dialog.cx = 320;
    dialog.cy = 200;
    // Both lists allow multiple selection, because LVS_SINGLESEL is absent. LVS_SHOWSELALWAYS
    // keeps the selection visible when the focus moves to one of the buttons between them.
    const DWORD list = LVS_ICON | LVS_AUTOARRANGE | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
    // The button column fills the gap between the lists: the left list ends at 137, the buttons
    // run from 141 to 179 and the right list starts at 183, which leaves 4 units on each side.
    dialog.controls = {
        win::Control(IDC_SOURCE_BLOCKS, L"SysListView32", L"", list, 7, 7, 130, 160),
        win::Control(IDC_LIBRARY_BLOCKS, L"SysListView32", L"", list, 183, 7, 130, 160),
        win::PushButton(IDC_ADD_SELECTED, L"插入>>", 141, 40, 38, 14),
        win::PushButton(IDC_REMOVE_CHOSEN, L"<<删除", 141, 60, 38, 14),
        win::PushButton(IDC_ADD_ALL, L"全部插入>>", 141, 80, 38, 14),
        win::PushButton(IDC_RENAME_CHOSEN, L"<<修改名称", 141, 100, 38, 14),
        win::DefPushButton(IDOK, L"确定", 87, 179, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 183, 179, 50, 14),
    };
    return dialog;
}

win::DialogTemplate InsertTypeTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_INSERT_TYPE;
    dialog.caption = L"块插入方式";
    dialog.cx = 170;
    dialog.cy = 104;
    // WS_GROUP on the first radio button starts the group in which metres and millimetres exclude
    // each other. The check boxes are independent of it and of one another.
    dialog.controls = {
        win::GroupBox(IDC_STATIC, L"单位", 7, 4, 156, 40),
        win::LText(IDC_STATIC, L"图块的原始单位", 14, 16, 70, 8),
        win::AutoRadioButton(IDC_UNIT_METRES, L"米", 14, 28, 40, 10, WS_GROUP),
        win::AutoRadioButton(IDC_UNIT_MILLIMETRES, L"毫米", 70, 28, 40, 10),
        win::AutoCheckBox(IDC_AUTO_SCALE, L"随图形比例自动缩放", 14, 52, 120, 10),
        win::AutoCheckBox(IDC_EXPLODE, L"插入后自动炸开", 14, 66, 120, 10),
        win::DefPushButton(IDOK, L"确定", 30, 84, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 90, 84, 50, 14),
    };
    return dialog;
}

// The view entries form a nested popup and have ids of their own, apart from those of ListMenu.
// The insert mode, select all and 32771 entries use the same ids in both menus, so one handler can
// serve both.
win::MenuTemplate BlockMenu()
{
    win::MenuTemplate menu;
    menu.items = {{0,
                   L"块操作",
                   0,
                   {{32780, L"插块(&A)"},
                    {32781, L"图块替换"},
                    {32768, L"改块名(&R)"},
                    {32794, L"删除块(&E)"},
                    {32771, L"更新图块预览(&U)"},
                    {32782, L"ACAD方式插块"},
                    {0,
                     L"视图",
                     0,
                     {{ID_VIEW_ICONS_BLOCK, L"大图标"},
                      {ID_VIEW_SMALL_BLOCK, L"小图标"},
                      {ID_VIEW_LIST_BLOCK, L"列表"},
                      {ID_VIEW_DETAILS_BLOCK, L"详细资料"}}},
                    {ID_SET_INSERT_MODE, L"设置插块方式"},
                    {ID_SELECT_ALL, L"全部选择(&A)"}}}};
    return menu;
}

// Here the view entries stand directly among the commands, without a nested popup.
win::MenuTemplate ListMenu()
{
    win::MenuTemplate menu;
    menu.items = {{0,
                   L"工具条下拉",
                   0,
                   {{32769, L"导入图块文件(&F)"},
                    {32795, L"从文件导入块(&B)"},
                    {36780, L"从当前图导入块(&D)"},
                    {32770, L"从当前图中制作块(&C)"},
                    {32771, L"更新图块预览((&U)"},
                    {ID_VIEW_ICONS, L"大图表(&G)"},
                    {ID_VIEW_SMALL, L"小图表(&M)"},
                    {ID_VIEW_LIST, L"列  表(&L)"},
                    {ID_VIEW_DETAILS, L"详细资料(&X)"},
                    {ID_SET_INSERT_MODE, L"设置插块方式"},
                    {ID_SELECT_ALL, L"全部选择(&A)"}}}};
    return menu;
}

win::DialogTemplate BlockParamsTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_BLOCK_PARAMS;
    dialog.caption = L"图块参数";
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // A tool window has a narrow caption and no task bar button, which suits a dialog that stays
    // open beside the drawing.
    dialog.exStyle = WS_EX_TOOLWINDOW;
    dialog.cx = 180;
    dialog.cy = 112;
    // These are suggestions in degrees: CBS_DROPDOWN leaves the field editable, so other angles
    // can be typed.
    const std::vector<std::wstring> angles = {L"0",   L"30",  L"45",  L"60",  L"90",  L"120", L"135",
                                              L"180", L"210", L"225", L"270", L"300", L"315", L"330"};
    // Sizes stand in the left column and scales in the right, with X, Y and Z on shared rows 16
    // units apart. The combo box height of 120 includes its dropped list.
    dialog.controls = {
        win::AutoRadioButton(IDC_MODE_SIZE, L"输入尺寸", 7, 6, 60, 10, WS_GROUP),
        win::AutoRadioButton(IDC_MODE_SCALE, L"输入比例", 92, 6, 60, 10),
        win::LText(IDC_STATIC, L"长度X：", 7, 24, 30, 8),
        win::EditText(IDC_SIZE_X, 40, 22, 46, 12),
        win::LText(IDC_STATIC, L"宽度Y：", 7, 40, 30, 8),
        win::EditText(IDC_SIZE_Y, 40, 38, 46, 12),
        win::LText(IDC_STATIC, L"高度Z：", 7, 56, 30, 8),
        win::EditText(IDC_SIZE_Z, 40, 54, 46, 12),
        win::LText(IDC_STATIC, L"比例X：", 92, 24, 30, 8),
        win::EditText(IDC_SCALE_X, 125, 22, 46, 12),
        win::LText(IDC_STATIC, L"比例Y：", 92, 40, 30, 8),
        win::EditText(IDC_SCALE_Y, 125, 38, 46, 12),
        win::LText(IDC_STATIC, L"比例Z：", 92, 56, 30, 8),
        win::EditText(IDC_SCALE_Z, 125, 54, 46, 12),
        win::AutoCheckBox(IDC_UNIFORM, L"统一比例", 92, 74, 60, 10),
        win::LText(IDC_STATIC, L"转角：", 7, 92, 30, 8),
        win::ComboBoxControl(IDC_ANGLE, 40, 90, 46, 120, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, angles),
    };
    return dialog;
}

}  // namespace

// Has to run before a dialog, menu or tool bar of this module is created, because they are looked
// up by module and id. The same module handle is needed later to unregister them.
void RegisterResources(HINSTANCE module)
{
    win::RegisterDialog(module, DockDialogTemplate());
    win::RegisterDialog(module, NewDirTemplate());
    win::RegisterDialog(module, RenameTemplate());
    win::RegisterDialog(module, AddBlockTemplate());
    win::RegisterDialog(module, InsertTypeTemplate());
    win::RegisterDialog(module, BlockParamsTemplate());
    win::RegisterToolBar(module, IDR_DOCK_TOOLBAR, DockToolBar());
    for (const auto& tip : kToolTips) win::RegisterString(module, tip.id, tip.text);
    win::RegisterMenu(module, IDR_TREE_MENU, TreeMenu());
    win::RegisterMenu(module, IDR_BLOCK_MENU, BlockMenu());
    win::RegisterMenu(module, IDR_LIST_MENU, ListMenu());
}

}  // namespace drawinglib
