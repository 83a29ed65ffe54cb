#include "optbook/ui/OptbookResources.h"

#include "win/Resources.h"
#include "win/WinControls.h"

namespace {

win::DialogTemplate Dialog(UINT id, const wchar_t* caption, int cx, int cy, std::vector<win::ControlTemplate> controls)
{
    win::DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.cx = cx;
    t.cy = cy;
    t.controls = std::move(controls);
    return t;
}

win::DialogTemplate SystemParameters()
{
    return Dialog(203, L"系统参数", 200, 112,
                  {win::GroupBox(IDC_STATIC, L"基本设置", 7, 7, 186, 74),
                   win::LText(IDC_STATIC, L"当前比例：", 16, 22, 50, 10),
                   win::ComboBoxControl(218, 70, 20, 110, 120, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP,
                                        {L"0.5", L"1", L"2", L"5", L"10", L"20", L"25", L"30", L"50", L"100", L"150",
                                         L"200", L"250", L"300", L"500", L"1000"}),
                   win::LText(IDC_STATIC, L"文字高度：", 16, 40, 50, 10), win::EditText(219, 70, 38, 110, 13),
                   win::LText(IDC_STATIC, L"绘图单位       标注单位", 16, 56, 110, 10),
                   win::ComboBoxControl(256, 16, 66, 164, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                                        {L"m                m", L"mm               m", L"mm               mm"}),
                   win::DefPushButton(IDOK, L"确定", 80, 90, 50, 14), win::PushButton(IDCANCEL, L"取消", 140, 90, 50, 14)});
}

win::DialogTemplate LayerManagement()
{
    return Dialog(4030, L"图层管理", 360, 240,
                  {win::LText(2226, L"", 7, 7, 346, 200), win::DefPushButton(1010, L"确定", 240, 218, 50, 14),
                   win::PushButton(IDCANCEL, L"取消", 300, 218, 50, 14)});
}

win::DialogTemplate SheetCategories()
{
    return Dialog(1203, L"设置 --- 图纸类别", 240, 170,
                  {win::ListBoxControl(212, 7, 7, 150, 100),
                   win::PushButton(213, L"改名(&R)", 170, 7, 60, 14), win::PushButton(214, L"增加(&A)", 170, 27, 60, 14),
                   win::PushButton(215, L"删除(&D)", 170, 47, 60, 14),
                   win::PushButton(216, L"配置(&S)...", 170, 67, 60, 14),
                   win::LText(IDC_STATIC, L"图纸名称：", 7, 116, 45, 10), win::EditText(200, 55, 114, 102, 13),
                   win::AutoRadioButton(218, L"只选本类图", 7, 134, 70, 10, WS_GROUP | WS_TABSTOP),
                   win::AutoRadioButton(219, L"全部图打开", 85, 134, 70, 10),
                   win::DefPushButton(IDOK, L"确定(&O)", 110, 150, 55, 14),
                   win::PushButton(IDCANCEL, L"取消(&C)", 175, 150, 55, 14)});
}

win::DialogTemplate SheetContent()
{
    return Dialog(202, L"配置图纸内容", 300, 170,
                  {win::LText(IDC_STATIC, L"所有图纸内容：", 7, 7, 110, 10), win::ListBoxControl(212, 7, 19, 115, 120),
                   win::LText(IDC_STATIC, L"已选图纸内容：", 178, 7, 110, 10),
                   win::ListBoxControl(222, 178, 19, 115, 120), win::PushButton(214, L"->", 130, 25, 40, 14),
                   win::PushButton(224, L"->>", 130, 45, 40, 14), win::PushButton(215, L"<-", 130, 65, 40, 14),
                   win::PushButton(226, L"<<-", 130, 85, 40, 14),
                   win::DefPushButton(IDOK, L"确定(&O)", 170, 150, 55, 14),
                   win::PushButton(IDCANCEL, L"取消(&C)", 235, 150, 55, 14)});
}

win::DialogTemplate ShortcutKeys()
{
    return Dialog(205, L"快捷键设置", 230, 220,
                  {win::LText(222, L"", 7, 7, 216, 180), win::DefPushButton(IDOK, L"确定", 110, 198, 50, 14),
                   win::PushButton(IDCANCEL, L"取消", 170, 198, 50, 14)});
}

}  // namespace

void RegisterOptbookDialogs(HINSTANCE module)
{
    for (const win::DialogTemplate& t :
         {SystemParameters(), LayerManagement(), SheetCategories(), SheetContent(), ShortcutKeys()})
        win::RegisterDialog(module, t);
}
