/*
 * Builds four dialog templates in memory and registers them for the given module. Builder
 * functions start from Dialog, add their own controls and finish with AddOkCancel, so the two
 * buttons come last in the control list. The positions are hand-set dialog units, and a change in
 * one height has to be carried to the rows below it.
 */
#include "parcel/ui/EditTemplates.h"

#include "parcel/ui/BgMendDlg.h"
#include "parcel/ui/CompatibleDlg.h"
#include "parcel/ui/DkCodeDlg.h"
#include "parcel/ui/ParcelAttDlg.h"
#include "win/CommCtrl.h"
#include "win/Resources.h"

namespace {

win::DialogTemplate Dialog(int id, const wchar_t* caption, int cx, int cy)
{
    win::DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.cx = cx;
    t.cy = cy;
    return t;
}

// Needs t.cx to be set already, because the pair is centred on it. With cx 180, OK spans 34 to 84
// and Cancel 96 to 146, leaving 34 units on both sides.
void AddOkCancel(win::DialogTemplate& t, int y)
{
    t.controls.push_back(win::DefPushButton(IDOK, L"确定", t.cx / 2 - 56, y, 50, 14));
    t.controls.push_back(win::PushButton(IDCANCEL, L"取消", t.cx / 2 + 6, y, 50, 14));
}

win::DialogTemplate CodeTemplate()
{
    win::DialogTemplate t = Dialog(IDD_DKCODE, L"地块代号", 180, 220);
    // TVS_SHOWSELALWAYS keeps the selected code visible when the focus moves to a button. The tree
    // ends at 6 + 186 = 192, just above the buttons at 198.
    t.controls.push_back(win::Control(IDC_CODE_TREE, WC_TREEVIEW, L"",
                                      WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                                          TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                                      6, 6, 168, 186));
    AddOkCancel(t, 198);
    return t;
}

win::DialogTemplate MixedTemplate()
{
    win::DialogTemplate t = Dialog(IDD_COMPATIBLE, L"混合用地", 140, 150);
    t.controls.push_back(win::LText(IDC_MIXED_FRAME, L"", 6, 6, 128, 116, SS_BLACKFRAME));
    AddOkCancel(t, 128);
    return t;
}

win::DialogTemplate AttributeTemplate()
{
    win::DialogTemplate t = Dialog(IDD_PARCELATT, L"地块属性编辑", 180, 250);
    t.controls.push_back(win::GroupBox(IDC_ATT_FRAME, L"", 6, 4, 168, 206));
    t.controls.push_back(win::AutoCheckBox(IDC_ATT_REFILL, L"自动更新填充", 8, 214, 80, 10));
    AddOkCancel(t, 230);
    return t;
}

win::DialogTemplate ElevationTemplate()
{
    win::DialogTemplate t = Dialog(IDD_BGMEND, L"标高修改", 150, 70);
    t.controls.push_back(win::LText(IDC_STATIC, L"标高值：", 8, 10, 34, 10));
    t.controls.push_back(win::EditText(IDC_BG_VALUE, 44, 8, 96, 12));
    t.controls.push_back(win::AutoCheckBox(IDC_BG_SLOPES, L"自动修改关联坡度", 8, 26, 100, 10));
    AddOkCancel(t, 48);
    return t;
}

}  // namespace

void RegisterEditDialogs(HINSTANCE module)
{
    for (const win::DialogTemplate& t : {CodeTemplate(), MixedTemplate(), AttributeTemplate(), ElevationTemplate()})
        win::RegisterDialog(module, t);
}
