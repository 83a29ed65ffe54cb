/*
 * Describes three dialogs as plain data and registers them with the module. Each builder fills a
 * template with its size, style and controls, and RegisterCreationDialogs passes the results on
 * one after another. The control ids come from the dialogs' own headers, which ties these layouts
 * to the classes that look the controls up. The templates have to be registered before one of
 * these dialogs is created.
 */
#include "parcel/ui/CreationTemplates.h"

#include "parcel/ui/ComponentInsertDlg.h"
#include "parcel/ui/DkTcDlg.h"
#include "parcel/ui/SltZbkDlg.h"
#include "win/Resources.h"

namespace {

// WS_GROUP on the first button puts the four in one group, where choosing one clears the others; a
// control with WS_GROUP inserted between them would split it. There is no OK or Cancel button in
// this template.
win::DialogTemplate HatchChooserTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_DKTC;
    t.caption = L"地块填充";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 150;
    t.cy = 30;
    t.controls = {
        win::AutoRadioButton(IDC_FILL_SOLID, L"色块", 6, 10, 32, 10, WS_GROUP | WS_TABSTOP),
        win::AutoRadioButton(IDC_FILL_PATTERN, L"图案", 40, 10, 32, 10),
        win::AutoRadioButton(IDC_FILL_BOTH, L"两者", 74, 10, 32, 10),
        win::AutoRadioButton(IDC_FILL_NONE, L"不填充", 108, 10, 40, 10),
    };
    return t;
}

// The list ends at 6 + 80 = 86 and the black frame runs from 92 to 224 within the width of 230.
// IDOK is the default button, so Enter triggers it.
win::DialogTemplate StyleChooserTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_SLTZBK;
    t.caption = L"选择指标块形式";
    t.cx = 230;
    t.cy = 140;
    t.controls = {
        win::ListBoxControl(IDC_STYLE_LIST, 6, 6, 80, 110),
        win::LText(IDC_STYLE_FRAME, L"", 92, 6, 132, 110, SS_BLACKFRAME),
        win::DefPushButton(IDOK, L"确定", 6, 122, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 62, 122, 50, 14),
        win::PushButton(IDC_STYLE_EDIT, L"编辑块样式", 150, 122, 74, 14),
    };
    return t;
}

// Repeats the layout that CComponentInsertDlg::RegisterTemplate registers under the same id, so a
// control moved or added in one has to be changed in the other as well. The space below the last
// button row, which ends at 78 + 11 = 89, is left for the tree list that the dialog creates at run
// time.
win::DialogTemplate PaletteTemplate()
{
    win::DialogTemplate t;
    t.id = IDD_COMPONENTINSERT;
    t.caption = L"地块生成";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 160;
    t.cy = 260;
    t.controls = {
        win::LText(IDC_STATIC, L"性质：", 6, 6, 34, 10),
        win::EditText(IDC_PAL_CODE, 42, 4, 50, 12),
        win::LText(IDC_STATIC, L"指标样式：", 6, 19, 34, 10),
        win::EditText(IDC_PAL_STYLE, 42, 17, 90, 12),
        win::PushButton(IDC_PAL_CHOOSESTYLE, L"...", 136, 17, 18, 12),
        win::LText(IDC_STATIC, L"文字高度：", 6, 32, 34, 10),
        win::EditText(IDC_PAL_HEIGHT, 42, 30, 50, 12),
        win::AutoCheckBox(IDC_PAL_SOLID, L"色块填充", 6, 44, 60, 10),
        win::AutoCheckBox(IDC_PAL_PATTERN, L"图案填充", 70, 44, 60, 10),
        win::AutoCheckBox(IDC_PAL_AUTOLABEL, L"批量转换时自动标注", 6, 55, 100, 10),
    };
    const struct {
        int id;
        const wchar_t* text;
        int x, y;
    } buttons[] = {{IDC_PAL_DRAW, L"描边", 6, 66},
                   {IDC_PAL_SELECT, L"选物", 36, 66},
                   {IDC_PAL_POINT, L"点选", 66, 66},
                   {IDC_PAL_MODIFY, L"修改", 96, 66},
                   {IDC_PAL_INSERT, L"插入", 126, 66},
                   {IDC_PAL_HATCHES, L"填充批量转", 6, 78},
                   {IDC_PAL_BOUNDARIES, L"边界批量转", 56, 78},
                   {IDC_PAL_EXIT, L"退出", 126, 78}};
    for (const auto& b : buttons)
        t.controls.push_back(win::PushButton(b.id, b.text, b.x, b.y,
                                             b.id == IDC_PAL_HATCHES || b.id == IDC_PAL_BOUNDARIES ? 48 : 28, 11));
    return t;
}

}  // namespace

void RegisterCreationDialogs(HINSTANCE module)
{
    // All three templates are built before the first is registered, and the braced list keeps them
    // alive until the loop ends.
    for (const win::DialogTemplate& t : {PaletteTemplate(), HatchChooserTemplate(), StyleChooserTemplate()})
        win::RegisterDialog(module, t);
}
