#include "tool/ui/ToolResources.h"

#include "tool/ui/DhwzModel.h"
#include "tool/ui/TcmjDlg.h"
#include "win/Resources.h"
#include "win/WinControls.h"

namespace {

const std::vector<std::wstring> kHeights = {L"1.0", L"2.0", L"2.5",  L"3.0",  L"3.5",
                                            L"5.0", L"7.0", L"10.0", L"14.0", L"20.0"};
// The combo boxes: a fixed list, or a list with an edit field.
const DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kEdit = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;

// A dialog of the module in the default (modal) style by id, caption and size in dialog units.
win::DialogTemplate Dialog(UINT id, const wchar_t* caption, int cx, int cy)
{
    win::DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.cx = cx;
    t.cy = cy;
    return t;
}

win::DialogTemplate MaskedText()
{
    win::DialogTemplate t = Dialog(253, L"标注单行文字", 260, 118);
    t.controls = {
        win::LText(IDC_STATIC, L"文字内容：", 7, 9, 40, 10),
        win::ComboBoxControl(219, 50, 7, 186, 120, kEdit),
        win::PushButton(329, L"...", 238, 7, 15, 13, WS_TABSTOP | 0),
        win::LText(IDC_STATIC, L"文字样式：", 7, 29, 40, 10),
        win::ComboBoxControl(221, 50, 27, 75, 120, kList),
        win::LText(IDC_STATIC, L"对齐方式：", 135, 29, 40, 10),
        win::ComboBoxControl(324, 178, 27, 75, 120, kList,
                             {L"左上(TL)", L"中上(TC)", L"右上(TR)", L"左中(ML)", L"正中(MC)", L"右中(MR)", L"左下(BL)",
                              L"中下(BC)", L"右下(BR)"}),
        win::PushButton(1311, L"转角<", 7, 47, 40, 13),
        win::ComboBoxControl(325, 50, 47, 75, 120, kEdit,
                             {L"0.0", L"30.0", L"45.0", L"60.0", L"90.0", L"120.0", L"135.0", L"180.0", L"210.0",
                              L"225.0", L"270.0 ", L"300.0", L"315.0  ", L"330.0"}),
        win::PushButton(312, L"字高<", 135, 47, 40, 13),
        win::ComboBoxControl(326, 178, 47, 75, 120, kEdit, kHeights),
        win::AutoCheckBox(327, L"连续标注", 7, 70, 60, 10),
        win::AutoCheckBox(328, L"背景屏蔽", 75, 70, 60, 10),
        win::DefPushButton(IDOK, L"确定", 140, 96, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 203, 96, 50, 14),
    };
    return t;
}

win::DialogTemplate Title()
{
    win::DialogTemplate t = Dialog(5250, L"图名标注", 250, 132);
    t.controls = {
        win::LText(IDC_STATIC, L"图名：", 7, 9, 40, 10),
        win::ComboBoxControl(219, 50, 7, 193, 120, kEdit),
        win::LText(IDC_STATIC, L"文字样式：", 7, 29, 40, 10),
        win::ComboBoxControl(368, 50, 27, 75, 120, kList),
        win::PushButton(312, L"字高<", 135, 27, 40, 13),
        win::ComboBoxControl(326, 178, 27, 65, 120, kEdit, kHeights),
        win::LText(IDC_STATIC, L"比例：", 7, 49, 40, 10),
        win::ComboBoxControl(220, 50, 47, 75, 120, kEdit,
                             {L"1:1", L"1:2", L"1:5", L"1:10", L"1:20", L"1:25", L"1:30", L"1:50", L"1:100", L"1:150",
                              L"1:200", L"1:250", L"1:300", L"1:500", L"1:1000"}),
        win::AutoCheckBox(367, L"显示", 135, 49, 40, 10),
        win::LText(IDC_STATIC, L"文字样式：", 7, 69, 40, 10),
        win::ComboBoxControl(222, 50, 67, 75, 120, kList),
        win::PushButton(313, L"字高<", 135, 67, 40, 13),
        win::ComboBoxControl(327, 178, 67, 65, 120, kEdit, kHeights),
        win::AutoRadioButton(204, L"传统", 7, 90, 40, 10, WS_GROUP | WS_TABSTOP),
        win::AutoRadioButton(205, L"国际", 55, 90, 40, 10),
        win::DefPushButton(IDOK, L"确定", 130, 110, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 193, 110, 50, 14),
    };
    return t;
}

win::DialogTemplate ConstructionNote()
{
    win::DialogTemplate t = Dialog(5208, L"做法标注", 250, 150);
    t.controls = {
        win::EditText(333, 7, 7, 236, 80,
                      ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
        win::LText(IDC_STATIC, L"文字样式：", 7, 95, 40, 10),
        win::ComboBoxControl(334, 50, 93, 75, 120, kList),
        win::LText(IDC_STATIC, L"文字高度：", 135, 95, 40, 10),
        win::ComboBoxControl(213, 178, 93, 65, 120, kEdit, kHeights),
        win::AutoRadioButton(335, L"文字在线端", 7, 113, 60, 10, WS_GROUP | WS_TABSTOP),
        win::AutoRadioButton(205, L"文字在线上", 75, 113, 60, 10),
        win::PushButton(1269, L"做法库", 7, 130, 50, 14),
        win::DefPushButton(IDOK, L"确定", 130, 130, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 193, 130, 50, 14),
    };
    return t;
}

win::DialogTemplate LeaderNote()
{
    win::DialogTemplate t = Dialog(2542, L"引出标注", 250, 120);
    t.controls = {
        win::LText(IDC_STATIC, L"上行文字", 7, 9, 40, 10),
        win::ComboBoxControl(338, 50, 7, 193, 120, kEdit),
        win::LText(IDC_STATIC, L"下行文字", 7, 27, 40, 10),
        win::ComboBoxControl(1311, 50, 25, 193, 120, kEdit),
        win::LText(IDC_STATIC, L"文字样式", 7, 45, 40, 10),
        win::ComboBoxControl(334, 50, 43, 75, 120, kList),
        win::LText(IDC_STATIC, L"文字高度", 135, 45, 40, 10),
        win::ComboBoxControl(213, 178, 43, 65, 120, kEdit, kHeights),
        win::LText(IDC_STATIC, L"样式", 7, 63, 40, 10),
        win::ComboBoxControl(336, 50, 61, 75, 120, kList, {L"箭头", L"点", L"十字", L"无"}),
        win::LText(IDC_STATIC, L"大小", 135, 63, 40, 10),
        win::ComboBoxControl(337, 178, 61, 65, 120, kEdit, kHeights),
        win::AutoCheckBox(365, L"多点共线", 7, 82, 60, 10),
        win::PushButton(366, L"增加引注点", 75, 80, 60, 14),
        win::DefPushButton(IDOK, L"确定", 130, 100, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 193, 100, 50, 14),
    };
    return t;
}

win::DialogTemplate TextAlongCurve()
{
    win::DialogTemplate t = Dialog(2403, L"沿线标注文字", 220, 90);
    t.controls = {
        win::LText(IDC_STATIC, L"文字内容：", 7, 9, 40, 10),
        win::EditText(219, 50, 7, 163, 13),
        win::LText(IDC_STATIC, L"字体样式：", 7, 29, 40, 10),
        win::ComboBoxControl(221, 50, 27, 163, 120, kList),
        win::PushButton(312, L"字高<", 7, 47, 40, 13),
        win::ComboBoxControl(326, 50, 47, 75, 120, kEdit, kHeights),
        win::DefPushButton(IDOK, L"确定", 100, 70, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 163, 70, 50, 14),
    };
    return t;
}

win::DialogTemplate FindReplace()
{
    win::DialogTemplate t = Dialog(247, L"查找替换", 240, 80);
    t.controls = {
        win::LText(IDC_STATIC, L"查找内容：", 7, 9, 45, 10),
        win::ComboBoxControl(351, 55, 7, 110, 80, kEdit),
        win::LText(IDC_STATIC, L"替换为：", 7, 27, 45, 10),
        win::ComboBoxControl(1312, 55, 25, 110, 80, kEdit),
        win::LText(IDC_STATIC, L"搜索范围：", 7, 45, 45, 10),
        win::ComboBoxControl(336, 55, 43, 90, 80, kList, {L"当前选择", L"整个图形"}),
        win::PushButton(352, L"", 150, 43, 15, 13, BS_OWNERDRAW | WS_TABSTOP),
        win::DefPushButton(349, L"查找", 180, 7, 53, 14),
        win::PushButton(350, L"替换", 180, 24, 53, 14, WS_DISABLED | WS_TABSTOP),
        win::PushButton(314, L"全部替换", 180, 41, 53, 14),
        win::PushButton(IDCANCEL, L"退出", 180, 59, 53, 14),
    };
    return t;
}

// Modeless: the area label follows its fields while it is dragged.
win::DialogTemplate AreaLabel()
{
    win::DialogTemplate t = Dialog(CTcmjDlg::IDD, L"面积标注", 150, 80);
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.controls = {
        win::LText(IDC_STATIC, L"字高:", 7, 9, 40, 10),      win::EditText(CTcmjDlg::IDC_HEIGHT, 50, 7, 90, 13),
        win::LText(IDC_STATIC, L"小数位数:", 7, 26, 40, 10), win::EditText(CTcmjDlg::IDC_DECIMALS, 50, 24, 90, 13),
        win::LText(IDC_STATIC, L"前缀:", 7, 43, 40, 10),     win::EditText(CTcmjDlg::IDC_PREFIX, 50, 41, 90, 13),
        win::LText(IDC_STATIC, L"后缀:", 7, 60, 40, 10),     win::EditText(CTcmjDlg::IDC_SUFFIX, 50, 58, 90, 13),
    };
    return t;
}

}  // namespace

void RegisterToolResources(HINSTANCE module)
{
    win::RegisterDialog(module, MaskedText());
    win::RegisterDialog(module, Title());
    win::RegisterDialog(module, ConstructionNote());
    win::RegisterDialog(module, LeaderNote());
    win::RegisterDialog(module, AreaLabel());
    win::RegisterDialog(module, TextAlongCurve());
    win::RegisterDialog(module, FindReplace());
    win::ToolBarTemplate bar;
    bar.ids.assign(std::begin(kDhwzToolbarIds), std::end(kDhwzToolbarIds));
    win::RegisterToolBar(module, 240, bar);
    win::RegisterString(module, 32778, L"小标\n下标");
    win::RegisterString(module, 32779, L"上标\n上标");
    win::RegisterString(module, 32780, L"圆圈文字\n圆文文字");
}
