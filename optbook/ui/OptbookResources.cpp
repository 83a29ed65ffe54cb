/*
 * Builds the dialog layouts in code and registers them for a module handle. One function per
 * dialog returns its template, and RegisterOptbookDialogs runs through them all. The ids are the
 * link to the dialog classes, which find their controls and receive their messages by the same
 * numbers, so a number changed here must change there too.
 */
#include "optbook/ui/OptbookResources.h"

#include "win/Resources.h"
#include "win/WinControls.h"

namespace {

// The scale denominators the scale boxes offer.
const std::vector<std::wstring> kScales = {L"0.5", L"1",   L"2",   L"5",   L"10",  L"20",  L"25",  L"30",
                                           L"50",  L"100", L"150", L"200", L"250", L"300", L"500", L"1000"};

// The scale box is a CBS_DROPDOWN, so a value outside kScales can be typed; the unit box takes
// listed entries only. Each unit entry is a pair, drawing unit first and dimension unit second,
// spaced to stand under the two headings: index 1 is mm for drawing and m for dimensions.
win::DialogTemplate SystemParameters()
{
    return win::MakeDialog(
        203, L"系统参数", 200, 112,
        {win::GroupBox(IDC_STATIC, L"基本设置", 7, 7, 186, 74), win::LText(IDC_STATIC, L"当前比例：", 16, 22, 50, 10),
         win::ComboBoxControl(218, 70, 20, 110, 120, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, kScales),
         win::LText(IDC_STATIC, L"文字高度：", 16, 40, 50, 10), win::EditText(219, 70, 38, 110, 13),
         win::LText(IDC_STATIC, L"绘图单位       标注单位", 16, 56, 110, 10),
         win::ComboBoxControl(256, 16, 66, 164, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                              {L"m                m", L"mm               m", L"mm               mm"}),
         win::DefPushButton(IDOK, L"确定", 80, 90, 50, 14), win::PushButton(IDCANCEL, L"取消", 140, 90, 50, 14)});
}

// Label 2226 is an empty placeholder: the layer dialog creates its tree in that frame. The confirm
// button has id 1010 instead of IDOK, so its click reaches the handler mapped to 1010 and not
// OnOK.
win::DialogTemplate LayerManagement()
{
    return win::MakeDialog(4030, L"图层管理", 360, 240,
                           {win::LText(2226, L"", 7, 7, 346, 200), win::DefPushButton(1010, L"确定", 240, 218, 50, 14),
                            win::PushButton(IDCANCEL, L"取消", 300, 218, 50, 14)});
}

win::DialogTemplate SheetCategories()
{
    // WS_GROUP on 218 opens the radio group and 219 follows without it, so the two exclude each
    // other and DDX_Radio can number them 0 and 1. Keep them adjacent and in this order.
    return win::MakeDialog(1203, L"设置 --- 图纸类别", 240, 170,
                           {win::ListBoxControl(212, 7, 7, 150, 100), win::PushButton(213, L"改名(&R)", 170, 7, 60, 14),
                            win::PushButton(214, L"增加(&A)", 170, 27, 60, 14),
                            win::PushButton(215, L"删除(&D)", 170, 47, 60, 14),
                            win::PushButton(216, L"配置(&S)...", 170, 67, 60, 14),
                            win::LText(IDC_STATIC, L"图纸名称：", 7, 116, 45, 10), win::EditText(200, 55, 114, 102, 13),
                            win::AutoRadioButton(218, L"只选本类图", 7, 134, 70, 10, WS_GROUP | WS_TABSTOP),
                            win::AutoRadioButton(219, L"全部图打开", 85, 134, 70, 10),
                            win::DefPushButton(IDOK, L"确定(&O)", 110, 150, 55, 14),
                            win::PushButton(IDCANCEL, L"取消(&C)", 175, 150, 55, 14)});
}

// Ids 212, 214 and 215 occur in the category dialog as well; this is harmless because controls are
// looked up within their own window. The left list is 212, the right one 222, with the four move
// buttons between them.
win::DialogTemplate SheetContent()
{
    return win::MakeDialog(
        202, L"配置图纸内容", 300, 170,
        {win::LText(IDC_STATIC, L"所有图纸内容：", 7, 7, 110, 10), win::ListBoxControl(212, 7, 19, 115, 120),
         win::LText(IDC_STATIC, L"已选图纸内容：", 178, 7, 110, 10), win::ListBoxControl(222, 178, 19, 115, 120),
         win::PushButton(214, L"->", 130, 25, 40, 14), win::PushButton(224, L"->>", 130, 45, 40, 14),
         win::PushButton(215, L"<-", 130, 65, 40, 14), win::PushButton(226, L"<<-", 130, 85, 40, 14),
         win::DefPushButton(IDOK, L"确定(&O)", 170, 150, 55, 14),
         win::PushButton(IDCANCEL, L"取消(&C)", 235, 150, 55, 14)});
}

// Label 222 marks the area in which the shortcut dialog creates its tree, so its size decides the
// size of the tree.
win::DialogTemplate ShortcutKeys()
{
    return win::MakeDialog(205, L"快捷键设置", 230, 220,
                           {win::LText(222, L"", 7, 7, 216, 180), win::DefPushButton(IDOK, L"确定", 110, 198, 50, 14),
                            win::PushButton(IDCANCEL, L"取消", 170, 198, 50, 14)});
}

// One coordinate pair: the pick button, then "横坐标" and "纵坐标" with their edits.
void AddPair(std::vector<win::ControlTemplate>& c, const wchar_t* title, int pick, const wchar_t* east, int eastId,
             const wchar_t* north, int northId, int x, int y)
{
    // x and y are the top left corner of a block 118 wide and 47 high. For x 20 and y 64 the
    // button lies at 72, 64 and the edits at 68, 82 and 68, 98. Labels sit 2 lower than their
    // button or edit to line up with its text.
    c.push_back(win::LText(IDC_STATIC, title, x, y + 2, 50, 10));
    c.push_back(win::PushButton(pick, L"选择", x + 52, y, 36, 14));
    c.push_back(win::LText(IDC_STATIC, east, x, y + 20, 46, 10));
    c.push_back(win::EditText(eastId, x + 48, y + 18, 70, 13));
    c.push_back(win::LText(IDC_STATIC, north, x, y + 36, 46, 10));
    c.push_back(win::EditText(northId, x + 48, y + 34, 70, 13));
}

// The blocks depend on AddPair's size: the left one at x 20 ends at 138, just before its neighbour
// at 140, which ends at 258 inside the box edge of 260. The second point repeats the first 98
// lower, for its box and its pairs alike.
win::DialogTemplate CoordinateRelation()
{
    std::vector<win::ControlTemplate> c = {
        win::GroupBox(IDC_STATIC, L"坐标关系确定方式", 7, 7, 401, 28),
        win::AutoRadioButton(1203, L"两点坐标", 20, 19, 80, 10, WS_GROUP | WS_TABSTOP),
        win::AutoRadioButton(1201, L"一点坐标与夹角", 120, 19, 90, 10),
        win::GroupBox(IDC_STATIC, L"两点坐标", 7, 40, 260, 210),
        win::GroupBox(IDC_STATIC, L"第一点：", 14, 52, 246, 92),
        win::GroupBox(IDC_STATIC, L"第二点：", 14, 150, 246, 92),
        win::GroupBox(IDC_STATIC, L"一点坐标与夹角", 272, 40, 136, 210),
    };
    AddPair(c, L"施工坐标", 1204, L"横坐标B:", 1205, L"纵坐标A:", 1206, 20, 64);
    AddPair(c, L"测量坐标", 1207, L"横坐标Y:", 1208, L"纵坐标X:", 1209, 140, 64);
    AddPair(c, L"施工坐标", 1211, L"横坐标B:", 1212, L"纵坐标A:", 1213, 20, 162);
    AddPair(c, L"测量坐标", 1214, L"横坐标Y:", 1215, L"纵坐标X:", 1216, 140, 162);
    // The ids do not follow one pattern: here the button is 1210 with edits 1217 and 1218, and
    // below it is 1221 with 1219 and 1220. They are passed one by one and cannot be worked out
    // from the button's id.
    AddPair(c, L"施工坐标：", 1210, L"横坐标B：", 1217, L"纵坐标A:", 1218, 280, 52);
    AddPair(c, L"测量坐标：", 1221, L"横坐标Y：", 1219, L"纵坐标X:", 1220, 280, 110);
    c.push_back(win::LText(IDC_STATIC, L"坐标系夹角：", 280, 170, 50, 10));
    c.push_back(win::EditText(1222, 332, 168, 66, 13));
    c.push_back(win::LText(IDC_STATIC, L"说明：坐标系夹角指测量坐标系", 280, 190, 124, 10));
    c.push_back(win::LText(IDC_STATIC, L"相对于施工坐标系的转角", 280, 202, 124, 10));
    c.push_back(win::LText(IDC_STATIC, L"（逆时针为正）", 280, 214, 124, 10));
    c.push_back(win::DefPushButton(IDOK, L"确定", 290, 257, 50, 14));
    c.push_back(win::PushButton(IDCANCEL, L"取消", 350, 257, 50, 14));
    return win::MakeDialog(1202, L"坐标关系", 415, 278, std::move(c));
}

// The frame dialog: one of the two pages over placeholder 329, the scale and paper space below.
win::DialogTemplate DrawFrame()
{
    // The cancel button has id 334, so its click arrives as that command and not as IDCANCEL,
    // while Esc still sends IDCANCEL. The scale box shares kScales with the system parameters and
    // also accepts typed values.
    return win::MakeDialog(
        2283, L"绘制图框", 270, 190,
        {win::LText(329, L"", 0, 0, 270, 148), win::AutoCheckBox(322, L"图纸空间", 10, 154, 60, 10),
         win::LText(IDC_STATIC, L"绘图比例 1：", 80, 155, 50, 10),
         win::ComboBoxControl(225, 130, 153, 60, 120, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, kScales),
         win::PushButton(330, L"用户图框", 200, 152, 60, 14), win::DefPushButton(IDOK, L"插入", 140, 171, 55, 14),
         win::PushButton(334, L"取消", 205, 171, 55, 14)});
}

win::DialogTemplate StandardFramePage()
{
    // Shared by the four combo boxes of the page, which therefore accept listed entries only. Box
    // 318 starts with one blank entry, the others with none.
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    // WS_CHILD makes this a page inside another window, which is why it has no title and no OK or
    // Cancel of its own. Its id 329 is a combo box, while 329 in the frame dialog is the
    // placeholder for the page.
    return win::MakeDialog(
        2180, L"", 270, 150,
        {win::GroupBox(IDC_STATIC, L"图框参数", 5, 3, 108, 100),
         win::AutoRadioButton(320, L"横式", 12, 15, 40, 10, WS_GROUP | WS_TABSTOP),
         win::AutoRadioButton(321, L"立式", 60, 15, 40, 10), win::LText(IDC_STATIC, L"图框类型：", 12, 32, 40, 10),
         win::ComboBoxControl(315, 52, 30, 56, 100, list), win::LText(IDC_STATIC, L"加长：", 12, 50, 40, 10),
         win::ComboBoxControl(318, 52, 48, 56, 100, list, {L""}), win::LText(IDC_STATIC, L"长度：", 12, 68, 40, 10),
         win::EditText(206, 52, 66, 56, 13), win::LText(IDC_STATIC, L"宽度：", 12, 86, 40, 10),
         win::EditText(279, 52, 84, 56, 13), win::AutoCheckBox(326, L"标题拦", 5, 110, 45, 10),
         win::ComboBoxControl(328, 52, 108, 60, 100, list), win::AutoCheckBox(327, L"会签拦", 5, 128, 45, 10),
         win::ComboBoxControl(329, 52, 126, 60, 100, list), win::GroupBox(325, L"", 117, 7, 145, 137)},
        WS_CHILD);
}

win::DialogTemplate UserFramePage()
{
    // LBS_SORT orders rows by text, so a row's index need not match the order in which it was
    // added. LBS_NOTIFY is needed for selection changes to reach the page. Label 332 starts empty
    // beside its heading, with room for a path.
    return win::MakeDialog(
        5212, L"", 270, 152,
        {win::GroupBox(333, L"", 7, 2, 145, 130),
         win::ListBoxControl(228, 158, 2, 105, 112, LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_VSCROLL | WS_TABSTOP),
         win::LText(IDC_STATIC, L"方案：", 158, 120, 25, 10),
         win::ComboBoxControl(331, 185, 118, 78, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
         win::LText(IDC_STATIC, L"路径：", 7, 138, 25, 10), win::LText(332, L"", 32, 138, 231, 10)},
        WS_CHILD);
}

}  // namespace

void RegisterOptbookDialogs(HINSTANCE module)
{
    // A new dialog has to be added to this list as well, or its id has no registered template. The
    // templates are temporaries that live until the loop ends.
    for (const win::DialogTemplate& t :
         {SystemParameters(), LayerManagement(), SheetCategories(), SheetContent(), ShortcutKeys(),
          CoordinateRelation(), DrawFrame(), StandardFramePage(), UserFramePage()})
        win::RegisterDialog(module, t);
}
