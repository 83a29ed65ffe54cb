/*
 * Builds dialog templates in code, one function per dialog, and registers them with the module
 * together with their pictures, a tool bar and two command texts. Each function returns a filled
 * win::DialogTemplate by value and changes no shared state; RegisterBuildingDialogs collects the
 * results. Positions and sizes are in dialog units, and the order of the controls is also the tab
 * order. Control ids have to be unique just within one dialog, and some numbers recur in several.
 */
#include "building/ui/DialogTemplates.h"

#include <cmath>

#include "building/ui/BuildingValues.h"
#include "building/ui/DialogIds.h"
#include "building/ui/DialogPictures.h"
#include "building/ui/DrawFmgDlg.h"
#include "building/ui/JzTableDlg.h"
#include "ge/AcGeConstants.h"
#include "win/Resources.h"

namespace {

// The end is given by number and must equal the size of kBuildingTypes: a larger one would read
// past the array, a smaller one would leave types out.
std::vector<std::wstring> BuildingTypes() { return std::vector<std::wstring>(kBuildingTypes, kBuildingTypes + 11); }

// Shared by the generation and type dialogs, which therefore have the same id and list for it.
// CBS_DROPDOWN also accepts a typed text that is not in the list. The height of 120 covers the
// dropped-down list as well as the box.
win::ControlTemplate TypeCombo(int x, int y)
{
    return win::ComboBoxControl(IDC_BLDTYPE, x, y, 70, 120, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, BuildingTypes());
}

// Sets its own window style in place of the DialogTemplate default. The two colour combos get no
// items here, so the dialog has to fill them at run time. No button uses IDOK: the actions have
// ids of their own, and IDC_HIDE and IDCANCEL are both captioned 退出, the second with a trailing
// space.
win::DialogTemplate GenerationTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_DRAWBUILDING;
    t.caption = L"建筑生成";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 145;
    t.cy = 240;
    t.controls = {
        win::AutoCheckBox(IDC_SHOWLAYER, L"显示层数", 8, 6, 60, 10),
        win::AutoCheckBox(IDC_SHOWSUBLINE, L"显示内线", 76, 6, 60, 10),
        win::AutoCheckBox(IDC_SHOWSHADOW, L"显示阴影", 8, 18, 60, 10),
        win::AutoCheckBox(IDC_SHOWHATCH, L"显示填充", 76, 18, 60, 10),
        win::LText(IDC_STATIC, L"建筑类型：", 8, 33, 50, 10),
        TypeCombo(62, 31),
        win::LText(IDC_STATIC, L"填充颜色：", 8, 48, 50, 10),
        win::ComboBoxControl(IDC_HATCHCOLOR, 62, 46, 70, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        win::LText(IDC_STATIC, L"阴影颜色：", 8, 63, 50, 10),
        win::ComboBoxControl(IDC_SHADOWCOLOR, 62, 61, 70, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
    };
    const struct {
        int id;
        const wchar_t* label;
    } edits[] = {{IDC_FLOORHEIGHT, L"建筑层高："},    {IDC_FLOORCOUNT, L"建筑层数："},
                 {IDC_FLOORELEVATION, L"底 标 高："}, {IDC_WALLHEIGHT, L"女儿墙高："},
                 {IDC_SHADOWANGLE, L"阴影角度："},    {IDC_SHADOWHEIGHT, L"阴影高度："},
                 {IDC_SUNDIST, L"日照间距："},        {IDC_LINEWIDTH, L"粗线宽度："},
                 {IDC_OFFSETDIST, L"内线偏移："},     {IDC_TEXTHEIGHT, L"字体高度："}};
    // Rows are 13 units apart: ten of them put the last edit at 78 + 9 * 13 = 195, ending at 207,
    // just above the buttons at 212. An eleventh row would start at 208 and overlap them.
    int y = 78;
    for (const auto& e : edits) {
        t.controls.push_back(win::LText(IDC_STATIC, e.label, 8, y + 2, 50, 10));
        t.controls.push_back(win::EditText(e.id, 62, y, 70, 12));
        y += 13;
    }
    t.controls.push_back(win::PushButton(IDC_GETBUILDING, L"获取", 8, 212, 30, 12));
    t.controls.push_back(win::PushButton(IDC_MODIFY, L"修改", 40, 212, 30, 12));
    t.controls.push_back(win::PushButton(IDC_DRAWOUTLINE, L"描边", 72, 212, 30, 12));
    t.controls.push_back(win::PushButton(IDC_SELECTPLINES, L"选物", 104, 212, 30, 12));
    t.controls.push_back(win::PushButton(IDC_PICKPOINT, L"点选", 8, 226, 30, 12));
    t.controls.push_back(win::PushButton(IDC_HIDE, L"退出", 104, 226, 30, 12));
    // Present in the resource, never shown.
    t.controls.push_back(win::PushButton(IDC_UNUSEDMEND, L"改", 40, 226, 30, 12));
    t.controls.push_back(win::PushButton(IDCANCEL, L"退出 ", 72, 226, 30, 12));
    return t;
}

win::DialogTemplate TypeTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_BLDTYPE;
    t.caption = L"修改类型";
    t.cx = 150;
    t.cy = 60;
    t.controls = {
        win::LText(IDC_STATIC, L"建筑类型：", 8, 10, 50, 10),
        TypeCombo(62, 8),
        win::DefPushButton(IDOK, L"确定", 20, 38, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 80, 38, 50, 14),
    };
    return t;
}

// The two radio buttons exclude each other because the first opens a group with WS_GROUP and the
// second does not; a control with WS_GROUP put between them would split the pair. The edits reuse
// ids of the generation dialog, so the radius sits under IDC_FLOORELEVATION.
win::DialogTemplate MendLayerTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_MENDLAYER;
    t.caption = L"层显示";
    t.cx = 150;
    t.cy = 70;
    t.controls = {
        win::AutoRadioButton(IDC_FORMTEXT, L"文本    字高：", 8, 10, 70, 10, WS_GROUP),
        win::EditText(IDC_TEXTHEIGHT, 80, 8, 60, 12),
        win::AutoRadioButton(IDC_FORMDOTS, L"圆圈    半径：", 8, 28, 70, 10),
        win::EditText(IDC_FLOORELEVATION, 80, 26, 60, 12),
        win::DefPushButton(IDOK, L"确定", 20, 50, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 80, 50, 50, 14),
    };
    return t;
}

// WS_GROUP on the first radio button ties the four display modes together; the group box around
// them is decoration and has no effect on that. The category combo starts without items and has to
// be filled at run time.
win::DialogTemplate FillSwitchTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_JZTC;
    t.caption = L"建筑填充开关";
    t.cx = 160;
    t.cy = 120;
    t.controls = {
        win::LText(IDC_STATIC, L"建筑类别:", 8, 10, 45, 10),
        win::ComboBoxControl(IDC_JZTC_CATEGORY, 55, 8, 95, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        win::GroupBox(IDC_STATIC, L"显示方式", 8, 26, 144, 66),
        win::AutoRadioButton(IDC_JZTC_BLOCKS, L"只显示色块", 16, 38, 80, 10, WS_GROUP),
        win::AutoRadioButton(IDC_JZTC_PATTERNS, L"只显示图案", 16, 50, 80, 10),
        win::AutoRadioButton(IDC_JZTC_BOTH, L"两者均显示", 16, 62, 80, 10),
        win::AutoRadioButton(IDC_JZTC_NONE, L"两者均不显示", 16, 74, 80, 10),
        win::DefPushButton(IDOK, L"确定(&A)", 20, 98, 50, 14),
        win::PushButton(IDCANCEL, L"取消(&C)", 90, 98, 50, 14),
    };
    return t;
}

win::DialogTemplate NumberTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_DIMJZCODE;
    t.caption = L"建筑编号";
    t.cx = 150;
    t.cy = 76;
    t.controls = {
        win::LText(IDC_STATIC, L"建筑编号：", 8, 10, 50, 10),
        win::EditText(IDC_JZCODE_NUMBER, 60, 8, 80, 12),
        win::AutoCheckBox(IDC_JZCODE_CIRCLE, L"带圆圈    ", 8, 26, 80, 10),
        win::LText(IDC_STATIC, L"文本高度：", 8, 42, 50, 10),
        win::EditText(IDC_TEXTHEIGHT, 60, 40, 80, 12),
        win::DefPushButton(IDOK, L"确定", 20, 58, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 80, 58, 50, 14),
    };
    return t;
}

// The left side holds the table's measures, the right side one row per table column. Precision
// items run from 0 to 6 decimals, so an item's index equals its number of decimals; the type items
// start at 1, so there the index is one less than the text.
win::DialogTemplate ListTableTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_JZTABLE;
    t.caption = L"建筑一览表";
    t.cx = 270;
    t.cy = 239;
    t.controls = {
        win::LText(IDC_STATIC, L"表格高度", 8, 10, 40, 10),
        win::EditText(IDC_JZTABLE_ROWHEIGHT, 50, 8, 40, 12),
        win::LText(IDC_STATIC, L"表格字高", 8, 26, 40, 10),
        win::EditText(IDC_JZTABLE_TEXTHEIGHT, 50, 24, 40, 12),
        win::LText(IDC_STATIC, L"表头字高", 8, 42, 40, 10),
        win::EditText(IDC_JZTABLE_TITLEHEIGHT, 50, 40, 40, 12),
        win::LText(IDC_STATIC, L"面积精度", 8, 58, 40, 10),
        win::ComboBoxControl(IDC_JZTABLE_PRECISION, 50, 56, 50, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                             {L"0", L"0.0", L"0.00", L"0.000", L"0.0000", L"0.00000", L"0.000000"}),
        win::LText(IDC_STATIC, L"表格类型", 8, 74, 40, 10),
        win::ComboBoxControl(IDC_JZTABLE_TYPE, 50, 72, 50, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                             {L"1", L"2", L"3", L"4", L"5"}),
    };
    // One index serves the label, the two id tables and IsSubColumn, so the order has to follow
    // ListColumn. A label too few would leave a null pointer at the end of the array.
    const wchar_t* const labels[kListColumns] = {L"编号",     L"名称", L"占地面积", L"原有", L"新建", L"规划", L"合计",
                                                 L"建筑面积", L"原有", L"新建",     L"规划", L"合计", L"备注"};
    for (int c = 0; c < kListColumns; ++c) {
        // A sub-column's switch moves 12 units right and gets 12 narrower, so its right edge stays
        // at 190, clear of the width edit at 200. The thirteenth row, c = 12, has y = 200 and ends
        // at 210, above the buttons at 218.
        const int indent = IsSubColumn(static_cast<ListColumn>(c)) ? 12 : 0;
        const int y = 8 + 16 * c;
        t.controls.push_back(win::AutoCheckBox(kListShowIds[c], labels[c], 120 + indent, y, 70 - indent, 10));
        t.controls.push_back(win::EditText(kListWidthIds[c], 200, y - 2, 40, 12));
    }
    t.controls.push_back(win::DefPushButton(IDOK, L"绘制(&A)", 150, 218, 50, 14));
    t.controls.push_back(win::PushButton(IDCANCEL, L"退出(&C)", 210, 218, 50, 14));
    return t;
}

// Nine empty picture frames whose bitmaps have to be set at run time. i counts left to right and
// then down, as in the loop that draws the table styles: i = 5 stands at x = 260, y = 98. The last
// row ends at 266, ten units above the buttons.
win::DialogTemplate TableStylesTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_JZTBL;
    t.caption = L"建筑一览表";
    t.cx = 387;
    t.cy = 297;
    for (int i = 0; i < 9; ++i)
        t.controls.push_back(win::Control(kTableStyleFrames[i], L"Static", L"", SS_BITMAP | SS_CENTERIMAGE,
                                          10 + (i % 3) * 125, 10 + (i / 3) * 88, 115, 80));
    t.controls.push_back(win::DefPushButton(IDOK, L"确定", 260, 276, 50, 14));
    t.controls.push_back(win::PushButton(IDCANCEL, L"取消", 320, 276, 50, 14));
    return t;
}

// LBS_SORT orders the list by text, so an item's index does not tell when it was added.
// LBS_MULTIPLESEL lets a plain click toggle an item, and LBS_NOTIFY reports selection changes to
// the dialog. The BS_ICON buttons stay blank until an icon is set, and their captions are separate
// texts. The default button sends IDC_TLZB_DRAW, not IDOK.
win::DialogTemplate LegendTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_TLZB;
    t.caption = L"建筑图例制表";
    t.cx = 177;
    t.cy = 213;
    t.controls = {
        win::GroupBox(IDC_STATIC, L"图例选择", 6, 4, 165, 170),
        win::ListBoxControl(IDC_TLZB_LIST, 12, 16, 90, 130,
                            LBS_NOTIFY | LBS_SORT | LBS_MULTIPLESEL | WS_BORDER | WS_VSCROLL | WS_TABSTOP),
        win::LText(IDC_STATIC, L"图例内容：", 108, 16, 52, 10),
        win::Control(IDC_TLZB_FRAME, L"Static", L"", SS_BLACKFRAME, 108, 28, 52, 57),
        win::PushButton(IDC_TLZB_ALL, L"", 108, 90, 14, 14, BS_ICON | WS_TABSTOP),
        win::LText(IDC_STATIC, L"全选(&A)", 126, 93, 40, 10),
        win::PushButton(IDC_TLZB_CLEAR, L"", 108, 108, 14, 14, BS_ICON | WS_TABSTOP),
        win::LText(IDC_STATIC, L"清空(&C)", 126, 111, 40, 10),
        win::PushButton(IDC_TLZB_INVERT, L"", 108, 126, 14, 14, BS_ICON | WS_TABSTOP),
        win::LText(IDC_STATIC, L"反选(&I)", 126, 129, 40, 10),
        win::LText(IDC_TLZB_COUNT, L"当前有(0)项图例被选中。", 12, 154, 150, 10),
        win::LText(IDC_STATIC, L"表格列数：", 8, 184, 45, 10),
        win::EditText(IDC_TLZB_COLUMNS, 55, 182, 30, 12),
        win::DefPushButton(IDC_TLZB_DRAW, L"绘制(&A)", 92, 181, 38, 14),
        win::PushButton(IDCANCEL, L"退出(&C)", 133, 181, 38, 14),
    };
    return t;
}

// The black frame just marks an area: the template has no control with IDC_ECONOMY_LIST, so one
// has to be created at run time before it can be looked up. The four buttons, 59 units apart, end
// at 184 + 50 = 234, flush with the frame.
win::DialogTemplate EconomyTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_ECONOMYTARGET;
    t.caption = L"经济指标表";
    t.cx = 241;
    t.cy = 272;
    t.controls = {
        win::Control(IDC_ECONOMY_FRAME, L"Static", L"", SS_BLACKFRAME, 7, 7, 227, 239),
        win::PushButton(IDC_ECONOMY_MEASURE, L"测量面积", 7, 252, 50, 14),
        win::PushButton(IDC_ECONOMY_UPDATE, L"更新数据", 66, 252, 50, 14),
        win::PushButton(IDC_ECONOMY_DRAW, L"绘制表格", 125, 252, 50, 14),
        win::PushButton(IDCANCEL, L"退出", 184, 252, 50, 14),
    };
    return t;
}

// The shape combo has no CBS_SORT, so its items keep this order and have the indexes 0 for 围墙 to 4
// for 开大门; adding one in the middle would shift those after it. 绘制 and 选择 send the ids shared by
// the site dialogs.
win::DialogTemplate WallTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_DRAWWQ;
    t.caption = L"绘制围墙";
    t.cx = 200;
    t.cy = 120;
    t.controls = {
        win::GroupBox(IDC_STATIC, L"围墙设置", 6, 4, 90, 90),
        win::LText(IDC_STATIC, L"围墙形状：", 12, 18, 50, 10),
        win::ComboBoxControl(IDC_WQ_SHAPE, 12, 30, 78, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                             {L"围墙", L"通透围墙", L"挡土墙", L"挡土围墙", L"开大门"}),
        win::LText(IDC_STATIC, L"围墙高度：", 12, 52, 50, 10),
        win::EditText(IDC_WQ_HEIGHT, 12, 64, 78, 12),
        win::GroupBox(IDC_STATIC, L"围墙预览", 102, 4, 92, 90),
        win::Control(IDC_WQ_PICTURE, L"Static", L"", SS_BITMAP | SS_CENTERIMAGE, 108, 16, 80, 72),
        win::PushButton(IDC_SITE_DRAW, L"绘制", 20, 100, 50, 14),
        win::PushButton(IDC_SITE_SELECT, L"选择", 75, 100, 50, 14),
        win::PushButton(IDCANCEL, L"退出(&C)", 130, 100, 50, 14),
    };
    return t;
}

// 确定 sends IDC_SITE_DRAW and not IDOK, although it is the default button, so a handler for IDOK
// does not hear a click on it. The tank dialog's 确定 does use IDOK.
win::DialogTemplate PitTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_DRAWCK;
    t.caption = L"绘制池坑";
    t.cx = 200;
    t.cy = 110;
    t.controls = {
        win::GroupBox(IDC_STATIC, L"池坑设置", 6, 4, 188, 80),
        win::LText(IDC_STATIC, L"池坑形状：", 12, 18, 50, 10),
        win::ComboBoxControl(IDC_CK_SHAPE, 12, 30, 78, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                             {L"矩形", L"圆形"}),
        win::LText(IDC_STATIC, L"池坑深度：", 12, 50, 50, 10),
        win::EditText(IDC_CK_DEPTH, 12, 62, 78, 12),
        win::Control(IDC_CK_PICTURE, L"Static", L"", SS_BITMAP | SS_CENTERIMAGE, 104, 14, 80, 64),
        win::DefPushButton(IDC_SITE_DRAW, L"确定", 80, 90, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 140, 90, 50, 14),
    };
    return t;
}

win::DialogTemplate TankTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_DRAWCYG;
    t.caption = L"储油罐";
    t.cx = 200;
    t.cy = 100;
    t.controls = {
        win::GroupBox(IDC_STATIC, L"储油罐设置", 6, 4, 188, 70),
        win::LText(IDC_STATIC, L"宽度(L):", 12, 20, 40, 10),
        win::EditText(IDC_CYG_WIDTH, 52, 18, 40, 12),
        win::LText(IDC_STATIC, L"半径(R):", 12, 42, 40, 10),
        win::EditText(IDC_CYG_RADIUS, 52, 40, 40, 12),
        win::Control(IDC_CYG_PICTURE, L"Static", L"", SS_BITMAP | SS_CENTERIMAGE, 104, 12, 80, 56),
        win::DefPushButton(IDOK, L"确定(&A)", 80, 80, 50, 14),
        win::PushButton(IDCANCEL, L"取消(&C)", 140, 80, 50, 14),
    };
    return t;
}

win::DialogTemplate YardTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_DRAWDC;
    t.caption = L"绘制堆场";
    t.cx = 200;
    t.cy = 110;
    t.controls = {
        win::GroupBox(IDC_STATIC, L"堆场设置", 6, 4, 188, 80),
        win::LText(IDC_STATIC, L"堆场形状：", 12, 18, 50, 10),
        win::ComboBoxControl(IDC_DC_SHAPE, 12, 30, 78, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                             {L"一般堆场", L"散料堆场"}),
        win::LText(IDC_STATIC, L"轮廓线宽度：", 12, 50, 60, 10),
        win::EditText(IDC_DC_WIDTH, 12, 62, 78, 12),
        win::Control(IDC_DC_PICTURE, L"Static", L"", SS_BITMAP | SS_CENTERIMAGE, 104, 14, 80, 64),
        win::PushButton(IDC_SITE_DRAW, L"绘制", 20, 90, 50, 14),
        win::PushButton(IDC_SITE_SELECT, L"选择", 75, 90, 50, 14),
        win::PushButton(IDCANCEL, L"退出(&C)", 130, 90, 50, 14),
    };
    return t;
}

// Has no button for closing, which leaves that to the close box that WS_SYSMENU provides. The
// drawing and picking commands are not controls here either: they belong to the tool bar
// registered at the end of RegisterBuildingDialogs.
win::DialogTemplate ParkingTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_TCW;
    t.caption = L"停车位";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 110;
    t.cy = 44;
    t.controls = {
        win::PushButton(IDC_TCW_PICKLENGTH, L"长度<", 6, 6, 40, 13),
        win::EditText(IDC_TCW_LENGTH, 50, 6, 54, 13),
        win::PushButton(IDC_TCW_PICKWIDTH, L"宽度<", 6, 24, 40, 13),
        win::EditText(IDC_TCW_WIDTH, 50, 24, 54, 13),
    };
    return t;
}

// IDC_PWD_PICTURE and IDB_PWD are both 2216 without a clash, since one is a control id and the
// other a bitmap id.
win::DialogTemplate FlatRoofTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_DRAWPWD;
    t.caption = L"布置平屋顶";
    t.cx = 220;
    t.cy = 100;
    t.controls = {
        win::GroupBox(IDC_STATIC, L"平屋顶设置", 6, 4, 100, 72),
        win::LText(IDC_STATIC, L"平屋顶厚度：", 12, 18, 50, 10),
        win::EditText(IDC_PWD_THICKNESS, 64, 16, 36, 12),
        win::LText(IDC_STATIC, L"挑檐宽度：", 12, 36, 50, 10),
        win::EditText(IDC_PWD_EAVE, 64, 34, 36, 12),
        win::LText(IDC_STATIC, L"女儿墙高度：", 12, 54, 50, 10),
        win::EditText(IDC_PWD_PARAPET, 64, 52, 36, 12),
        win::GroupBox(IDC_STATIC, L"预览", 112, 4, 102, 72),
        win::Control(IDC_PWD_PICTURE, L"Static", L"", SS_BITMAP | SS_CENTERIMAGE, 118, 14, 90, 58),
        win::DefPushButton(IDOK, L"确定", 104, 82, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 164, 82, 50, 14),
    };
    return t;
}

// Has the same caption, size, ids and positions as CCreateWinDialog::RegisterTemplate, so a change
// to one layout has to be repeated in the other to keep them equal. ES_NUMBER refuses typed minus
// signs and decimal points, which suits the int members behind the edits.
win::DialogTemplate WindowLayoutTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_CREATEWIN;
    t.caption = L"布置窗户";
    t.cx = 180;
    t.cy = 120;
    const DWORD number = ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    t.controls = {
        win::GroupBox(IDC_STATIC, L"布置窗户", 6, 4, 100, 110),
        win::LText(IDC_STATIC, L"重复层数：", 12, 18, 44, 10),
        win::EditText(IDC_WIN_FLOORS, 58, 16, 42, 12, number),
        win::LText(IDC_STATIC, L"窗台标高：", 12, 36, 44, 10),
        win::EditText(IDC_WIN_SILL, 58, 34, 42, 12, number),
        win::LText(IDC_STATIC, L"窗户宽度：", 12, 54, 44, 10),
        win::EditText(IDC_WIN_WIDTH, 58, 52, 42, 12, number),
        win::LText(IDC_STATIC, L"窗户高度：", 12, 72, 44, 10),
        win::EditText(IDC_WIN_HEIGHT, 58, 70, 42, 12, number),
        win::LText(IDC_STATIC, L"层    高：", 12, 90, 44, 10),
        win::EditText(IDC_WIN_FLOORHEIGHT, 58, 88, 42, 12, number),
        win::PushButton(IDC_WIN_SEQUENCE, L"顺序布窗 ", 114, 10, 60, 18),
        win::PushButton(IDC_WIN_ONEBYONE, L"逐个布窗 ", 114, 34, 60, 18),
        win::PushButton(IDC_WIN_TWOPOINTS, L"两点布窗", 114, 58, 60, 18),
        win::PushButton(IDC_WIN_MIDPOINT, L"中点布窗", 114, 82, 60, 18),
    };
    return t;
}

// The tab control comes without pages, which have to be added at run time. It spans x from 6 to
// 176 and y from 6 to 194, and the ring of edits placed below stays within it.
win::DialogTemplate WindRoseTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_DRAWFMG;
    t.caption = L"绘制风玫瑰";
    t.cx = 260;
    t.cy = 200;
    t.controls = {
        win::Control(IDC_FMG_TABS, L"SysTabControl32", L"", WS_TABSTOP, 6, 6, 170, 188),
        win::LText(IDC_STATIC, L"北", 88, 62, 10, 10),
        win::LText(IDC_STATIC, L"西", 58, 104, 10, 10),
        win::LText(IDC_STATIC, L"南", 88, 146, 10, 10),
        win::LText(IDC_STATIC, L"东", 118, 104, 10, 10),
        win::LText(IDC_STATIC, L"风玫瑰名称：", 182, 10, 70, 10),
        win::EditText(IDC_FMG_NAME, 182, 22, 70, 12),
        win::LText(IDC_STATIC, L"方位数：", 182, 42, 70, 10),
        win::ComboBoxControl(IDC_FMG_COUNT, 182, 54, 70, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, {L"16", L"8"}),
        win::LText(IDC_STATIC, L"绘制比例：", 182, 74, 70, 10),
        win::EditText(IDC_FMG_FACTOR, 182, 86, 70, 12),
        win::DefPushButton(IDOK, L"确定(&A)", 182, 160, 70, 14),
        win::PushButton(IDCANCEL, L"取消(&C)", 182, 178, 70, 14),
    };
    // The sixteen direction edits on a ring around the four labels, east first, counter-clockwise.
    for (int i = 0; i < 16; ++i) {
        // Steps of 22.5 degrees on an ellipse with radii 64 and 70; y is subtracted because it
        // grows downwards. i = 0 gives (140, 102), east; i = 4 gives (76, 32), north; i = 2 gives
        // (121, 53), between them. int() cuts towards zero, so opposite edits keep equal distances
        // from the middle.
        const double a = i * AcGe::kPi / 8;
        t.controls.push_back(
            win::EditText(kRoseEdits[i], 76 + int(64 * std::cos(a)), 102 - int(70 * std::sin(a)), 30, 12));
    }
    return t;
}

// Each spacing button marked < stands beside the edit it names: IDC_ZL_PICKROW by
// IDC_ZL_ROWSPACING, IDC_ZL_PICKCOLUMN by IDC_ZL_COLUMNSPACING. The combos are unsorted, so 阵列绘制
// and 矩形 have index 0, 逐点绘制 and 圆形 index 1.
win::DialogTemplate ColonnadeTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_DRAWZL;
    t.caption = L"绘制柱廊";
    t.cx = 250;
    t.cy = 150;
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    t.controls = {
        win::LText(IDC_STATIC, L"绘制方式：", 8, 10, 44, 10),
        win::ComboBoxControl(IDC_ZL_MODE, 54, 8, 64, 60, list, {L"阵列绘制", L"逐点绘制"}),
        win::LText(IDC_STATIC, L"柱廊形状：", 8, 28, 44, 10),
        win::ComboBoxControl(IDC_ZL_SHAPE, 54, 26, 64, 60, list, {L"矩形", L"圆形"}),
        win::LText(IDC_STATIC, L"柱廊高度：", 8, 46, 44, 10),
        win::EditText(IDC_ZL_HEIGHT, 54, 44, 64, 12),
        win::LText(IDC_STATIC, L"柱廊行数：", 8, 64, 44, 10),
        win::EditText(IDC_ZL_ROWS, 54, 62, 64, 12),
        win::LText(IDC_STATIC, L"柱廊列数：", 8, 82, 44, 10),
        win::EditText(IDC_ZL_COLUMNS, 54, 80, 64, 12),
        win::PushButton(IDC_ZL_PICKROW, L"纵向间距<", 8, 98, 44, 13),
        win::EditText(IDC_ZL_ROWSPACING, 54, 98, 64, 12),
        win::PushButton(IDC_ZL_PICKCOLUMN, L"横向间距<", 8, 116, 44, 13),
        win::EditText(IDC_ZL_COLUMNSPACING, 54, 116, 64, 12),
        win::GroupBox(IDC_STATIC, L"柱廊预览", 126, 4, 118, 110),
        win::Control(IDC_ZL_PICTURE, L"Static", L"", SS_BITMAP | SS_CENTERIMAGE, 132, 16, 106, 92),
        win::DefPushButton(IDOK, L"确定(&A)", 126, 130, 56, 14),
        win::PushButton(IDCANCEL, L"取消(&C)", 188, 130, 56, 14),
    };
    return t;
}

// The height label has an id of its own, so code can reach it, which the shared IDC_STATIC would
// not allow. WS_GROUP starts the pair 自动布置 and 逐个布置 after the check box, which stays independent
// of them. The default button 绘线 sends IDC_SITE_DRAW.
win::DialogTemplate PergolaTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_DRAWHJ;
    t.caption = L"绘制花架";
    t.cx = 170;
    t.cy = 116;
    t.controls = {
        win::GroupBox(IDC_STATIC, L"花架设置", 6, 4, 158, 86),
        win::LText(IDC_HJ_HEIGHTLABEL, L"花架高度：", 12, 18, 44, 10),
        win::EditText(IDC_HJ_HEIGHT, 60, 16, 50, 12),
        win::PushButton(IDC_HJ_PICKWIDTH, L"宽度 <", 12, 34, 44, 13),
        win::EditText(IDC_HJ_WIDTH, 60, 34, 50, 12),
        win::PushButton(IDC_HJ_PICKSPACING, L"间距 <", 12, 52, 44, 13),
        win::EditText(IDC_HJ_SPACING, 60, 52, 50, 12),
        win::AutoCheckBox(IDC_HJ_SINGLE, L"单线", 116, 34, 40, 10),
        win::AutoRadioButton(IDC_HJ_REGULAR, L"自动布置", 12, 72, 60, 10, WS_GROUP | WS_TABSTOP),
        win::AutoRadioButton(IDC_HJ_ONEBYONE, L"逐个布置", 80, 72, 60, 10),
        win::DefPushButton(IDC_SITE_DRAW, L"绘线", 6, 96, 50, 14),
        win::PushButton(IDC_SITE_SELECT, L"选线", 60, 96, 50, 14),
        win::PushButton(IDCANCEL, L"取消(&C)", 114, 96, 50, 14),
    };
    return t;
}

}  // namespace

// Builds the nineteen templates first and then registers them in list order; the temporary list
// lives until the loop ends, so taking each by reference is valid. A new dialog's function has to
// be added to the list, or its template does not get registered here.
void RegisterBuildingDialogs(HINSTANCE module)
{
    for (const win::DialogTemplate& t :
         {GenerationTemplate(), TypeTemplate(), MendLayerTemplate(), FillSwitchTemplate(), NumberTemplate(),
          ListTableTemplate(), TableStylesTemplate(), LegendTemplate(), EconomyTemplate(), WallTemplate(),
          PitTemplate(), TankTemplate(), YardTemplate(), ParkingTemplate(), FlatRoofTemplate(), WindowLayoutTemplate(),
          WindRoseTemplate(), ColonnadeTemplate(), PergolaTemplate()})
        win::RegisterDialog(module, t);
    RegisterDialogPictures(module);
    win::RegisterToolBar(module, IDR_TCW_TOOLBAR, win::ToolBarTemplate{16, 15, {IDC_TCW_DRAW, IDC_TCW_PICK}});
    // The string ids are the tool bar's command ids. By MFC convention the part before the line
    // break is the status bar prompt and the part after it the tool tip.
    win::RegisterString(module, IDC_TCW_DRAW, L"绘制多段线\n绘制段多线");
    win::RegisterString(module, IDC_TCW_PICK, L"选择曲线\n选择曲线");
}
