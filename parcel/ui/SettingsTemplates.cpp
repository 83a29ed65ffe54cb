/*
 * Builds the dialog templates, popup menus and swatch bitmap of the parcel settings in memory and
 * registers them under the module, so that dialogs and menus can later be loaded by id. The
 * builder functions have no side effects: each fills a template value and returns it.
 * RegisterParcelSettingsResources registers the results and then calls the registration of three
 * further dialogs. It has to run before a dialog or menu with one of these ids is loaded.
 * Positions and sizes are in dialog units.
 */
#include "parcel/ui/SettingsTemplates.h"

#include "parcel/ui/CvtSxgDlg.h"
#include "parcel/ui/OrderCodeDlg.h"
#include "parcel/ui/SettingsDialogIds.h"
#include "parcel/ui/TlZbDlg.h"
#include "win/Resources.h"

namespace {

// A page lives inside another window: WS_CHILD makes it a child of that window, and DS_CONTROL
// lets the Tab key move from the surrounding dialog into the page's controls.
const DWORD kPageStyle = WS_CHILD | DS_CONTROL;
// The user may also type a text that is not in the list.
const DWORD kDropDown = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
// The user can only pick an entry, so the selected index is enough to store the choice.
const DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// Works on its own copy, so a control can be wrapped in place inside a control list. The control
// stays visible but greyed and takes no input.
win::ControlTemplate Disabled(win::ControlTemplate c)
{
    c.style |= WS_DISABLED;
    return c;
}

// A plain outline. As a placeholder its rectangle gives the place of a control made at run time;
// CTcPzDlg creates both its trees over one.
win::ControlTemplate Frame(int id, int x, int y, int cx, int cy)
{
    return win::Control(id, L"Static", L"", SS_BLACKFRAME, x, y, cx, cy);
}

win::DialogTemplate SettingsTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_PARCELHATCH;
    t.caption = L"地块参数设置";
    t.cx = 330;
    t.cy = 270;
    t.controls = {
        win::Control(IDC_PH_TAB, L"SysTabControl32", L"", WS_TABSTOP, 5, 5, 320, 215),
        win::GroupBox(IDC_STATIC, L"指标块样式", 5, 222, 150, 26),
        win::EditText(IDC_PH_STYLE, 10, 232, 115, 12),
        win::PushButton(IDC_PH_STYLE_CHOOSE, L"...", 128, 232, 22, 12),
        Disabled(win::AutoCheckBox(IDC_PH_AUTOUPDATE, L"自动更新子类", 162, 226, 70, 10)),
        Disabled(win::PushButton(IDC_PH_ATTSETTINGS, L"属性设置", 240, 224, 50, 14)),
        Disabled(Frame(IDC_PH_PLACEHOLDER, 296, 224, 28, 14)),
        win::PushButton(IDC_PH_DEFAULTS, L"默认配置", 5, 252, 50, 14),
        win::PushButton(IDC_PH_IMPORT, L"导入配置", 60, 252, 50, 14),
        win::PushButton(IDC_PH_EXPORT, L"导出配置", 115, 252, 50, 14),
        win::DefPushButton(IDOK, L"确定", 220, 252, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 275, 252, 50, 14),
    };
    return t;
}

win::DialogTemplate AttConfigTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_ATTCONFIG;
    // Assigned, not or-ed in: a page must not keep the style bits of a free-standing dialog.
    t.style = kPageStyle;
    t.cx = 312;
    t.cy = 190;
    t.controls = {
        win::GroupBox(IDC_STATIC, L"属性列表", 4, 2, 110, 184),
        Frame(IDC_AC_PLACEHOLDER, 8, 12, 70, 170),
        win::PushButton(IDC_AC_ADD, L"添加", 82, 14, 28, 14),
        win::PushButton(IDC_AC_MODIFY, L"修改", 82, 32, 28, 14),
        win::PushButton(IDC_AC_DELETE, L"删除", 82, 50, 28, 14),
        win::PushButton(IDC_AC_UP, L"上移", 82, 68, 28, 14),
        win::PushButton(IDC_AC_DOWN, L"下移", 82, 86, 28, 14),
        win::LText(IDC_STATIC, L"关联EXCEL表格(路径为空时默认为与当前DWG同名，同路径)", 120, 4, 190, 10),
        win::EditText(IDC_AC_EXCEL, 120, 15, 160, 12),
        win::PushButton(IDC_AC_EXCEL_CHOOSE, L"...", 284, 15, 22, 12),
        win::LText(IDC_STATIC, L"指标块路径或名称", 120, 31, 100, 10),
        win::EditText(IDC_AC_STYLE, 120, 42, 110, 12),
        Disabled(win::PushButton(IDC_AC_STYLE_CHOOSE, L"...", 234, 42, 20, 12)),
        win::PushButton(IDC_AC_PICK, L"图面选择", 258, 42, 48, 12),
    };
    const struct {
        int id;
        const wchar_t* label;
    } fields[] = {{IDC_AC_CODE, L"地块编号字段："},     {IDC_AC_LANDUSE, L"用地性质字段："},
                  {IDC_AC_MIXEDUSE, L"兼容用地性质："}, {IDC_AC_RATIO, L"用地面积构成比："},
                  {IDC_AC_FLOORAREA, L"建筑面积："},    {IDC_AC_LANDAREA, L"用地面积："}};
    // Six rows, 15 units apart from y = 60, put the last one at 135, above the layer group that
    // starts at 152. A label sits 2 units lower than its combo to line up with the text, and the
    // combo height of 100 includes the dropped list.
    int y = 60;
    for (const auto& f : fields) {
        t.controls.push_back(win::LText(IDC_STATIC, f.label, 120, y + 2, 64, 10));
        t.controls.push_back(win::ComboBoxControl(f.id, 186, y, 120, 100, kDropDown));
        y += 15;
    }
    // The layer-naming group and three further combos: present, served by no setting.
    t.controls.push_back(win::GroupBox(IDC_STATIC, L"地块相关图层设置", 120, 152, 186, 34));
    const wchar_t* layers[] = {L"地块边界", L"地块标注", L"图案填充", L"色块填充"};
    // The combo ids run from 576 to 579 and stop just before IDC_AC_CODE at 580; the edit ids run
    // from 603 to 606. With 45 units a step the fourth column covers 259 to 301, inside the
    // group's right edge at 306.
    for (int i = 0; i < 4; ++i) {
        t.controls.push_back(
            Disabled(win::ComboBoxControl(576 + i, 124 + 45 * i, 162, 42, 60, kDropDown, {layers[i]})));
        t.controls.push_back(Disabled(win::EditText(603 + i, 124 + 45 * i, 174, 42, 10)));
    }
    // Ids 581 to 583 fit between IDC_AC_CODE (580) and IDC_AC_LANDUSE (585).
    for (int i = 0; i < 3; ++i)
        t.controls.push_back(Disabled(win::ComboBoxControl(581 + i, 4 + 38 * i, 188, 36, 60, kDropDown)));
    return t;
}

win::DialogTemplate TcPzTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_TCPZ;
    t.style = kPageStyle;
    t.cx = 312;
    t.cy = 190;
    // WS_GROUP on the first button of each radio pair starts a new group; without the second one
    // all four buttons would exclude each other. The match combo is exchanged by index, so the
    // order of its three entries is part of the stored setting.
    t.controls = {
        win::AutoRadioButton(IDC_TP_BYLANDUSE, L"按性质填充", 4, 4, 60, 10, WS_GROUP),
        win::AutoRadioButton(IDC_TP_BYATTRIBUTE, L"按属性填充：", 68, 4, 62, 10),
        win::ComboBoxControl(IDC_TP_ATTRIBUTE, 132, 2, 60, 100, kDropDown,
                             {L"用地面积", L"建筑限高", L"容积率", L"地块编码", L"用地性质", L"建筑密度", L"建筑面积"}),
        win::LText(IDC_TP_MATCHLABEL, L"匹配方式：", 198, 4, 40, 10),
        win::ComboBoxControl(IDC_TP_MATCH, 240, 2, 66, 60, kDropList, {L"标准字符串", L"通配符", L"运算符"}),
        win::GroupBox(IDC_TP_MIXEDGROUP, L"兼容用地填色方案", 4, 16, 200, 22),
        win::AutoRadioButton(IDC_TP_CODECOLOR, L"用地代码颜色", 10, 25, 70, 10, WS_GROUP),
        win::AutoRadioButton(IDC_TP_MIXEDCOLOR, L"混合用地颜色", 90, 25, 70, 10),
        Frame(IDC_TP_PLACEHOLDER, 4, 42, 270, 144),
    };
    // Buttons that no handler serves; the popup menu and the keys offer the same.
    const wchar_t* buttons[] = {L"添加", L"删除", L"上移", L"下移", L"移至最顶", L"移至最底"};
    // Ids 520 to 525 follow the label order; the tops run from 42 to 132, which leaves 4 units
    // between buttons.
    for (int i = 0; i < 6; ++i)
        t.controls.push_back(Disabled(win::PushButton(520 + i, buttons[i], 278, 42 + 18 * i, 32, 14)));
    return t;
}

// Keeps the default dialog style and has its own OK and Cancel, since the same template also
// serves as a dialog of its own. The grid's window class has to be registered before the dialog is
// created.
win::DialogTemplate ZbConfigTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_ZBCONFIG;
    t.caption = L"指标缺省";
    t.cx = 312;
    t.cy = 190;
    t.controls = {
        win::Control(IDC_GRID, L"MFCGridCtrl", L"", WS_BORDER | WS_TABSTOP, 4, 4, 304, 160),
        win::PushButton(IDC_ZB_DEFAULTS, L"默认值", 4, 170, 50, 14),
        Disabled(win::PushButton(IDC_ZB_DEFAULTS2, L"默认值", 60, 170, 50, 14)),
        win::DefPushButton(IDOK, L"确定", 200, 170, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 258, 170, 50, 14),
    };
    return t;
}

win::DialogTemplate SetAttributeTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_SETATTRIBUTE;
    t.caption = L"属性设置";
    t.cx = 160;
    t.cy = 220;
    t.controls = {
        Frame(IDC_SA_PLACEHOLDER, 5, 5, 150, 186),
        win::DefPushButton(IDOK, L"确定", 25, 198, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 85, 198, 50, 14),
    };
    return t;
}

win::DialogTemplate SxMendTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_SXMEND;
    t.caption = L"属性编辑";
    // Or-ed in to keep the default style. The sizing border lets the user enlarge the grid, and
    // CSxMendDlg places its controls anew on each size change.
    t.style |= WS_THICKFRAME;
    t.cx = 400;
    t.cy = 240;
    t.controls = {
        win::Control(IDC_GRID, L"MFCGridCtrl", L"", WS_BORDER | WS_TABSTOP, 6, 6, 388, 206),
        win::DefPushButton(IDOK, L"确定", 133, 220, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 266, 220, 50, 14),
    };
    return t;
}

// A grey one-pixel frame around white: every swatch is this frame with the inside painted.
std::vector<COLORREF> SwatchFrame()
{
    // The pixels are stored row by row, so (x, y) is at y * 13 + x: (12, 0) at 12, (0, 1) at 13.
    // The border test leaves 11 x 11 white pixels inside.
    std::vector<COLORREF> pixels(13 * 13, RGB(255, 255, 255));
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x)
            if (x == 0 || y == 0 || x == 12 || y == 12) pixels[size_t(y * 13 + x)] = RGB(128, 128, 128);
    return pixels;
}

}  // namespace

void RegisterParcelSettingsResources(HINSTANCE module)
{
    for (const win::DialogTemplate& t : {SettingsTemplate(), AttConfigTemplate(), TcPzTemplate(), ZbConfigTemplate(),
                                         SetAttributeTemplate(), SxMendTemplate()})
        win::RegisterDialog(module, t);
    win::MenuTemplate scheme;
    // The outer item only wraps the popup: CTcPzDlg takes GetSubMenu(0) of the loaded menu, so the
    // commands have to stay one level down. It removes the entries that do not suit the clicked
    // row before showing the rest.
    scheme.items.push_back({0,
                            L"",
                            0,
                            {{ID_SCHEME_ADD, L"添加一项(&A)"},
                             {ID_SCHEME_INSERT, L"插入一项(&I)"},
                             {ID_SCHEME_ADDCHILD, L"添加子项(&R)"},
                             {ID_SCHEME_DELETE, L"删除该项(&E)"},
                             {0, L""},
                             {ID_SCHEME_UP, L"上    移(&U)"},
                             {ID_SCHEME_DOWN, L"下    移&(W)"},
                             {ID_SCHEME_TOP, L"移至最上(&T)"},
                             {ID_SCHEME_BOTTOM, L"移至最下(&B)"}}});
    win::RegisterMenu(module, IDR_SCHEME_MENU, scheme);
    win::MenuTemplate attribute;
    attribute.items.push_back({0, L"", 0, {{ID_ATTRIBUTE_ADD, L"添加(&A)"}, {ID_ATTRIBUTE_DELETE, L"删除(&D)"}}});
    win::RegisterMenu(module, IDR_ATTRIBUTE_MENU, attribute);
    // Width and height have to match the 13 * 13 = 169 pixels that SwatchFrame returns.
    win::RegisterBitmapPixels(module, IDB_SWATCH_FRAME, 13, 13, SwatchFrame());
    RegisterOrderCodeDialog(module);
    RegisterLegendDialog(module);
    RegisterConvertDialog(module);
}
