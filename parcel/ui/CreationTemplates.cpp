#include "parcel/ui/CreationTemplates.h"

#include "parcel/ui/DkTcDlg.h"
#include "win/Resources.h"

namespace {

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

}  // namespace

void RegisterCreationDialogs(HINSTANCE module) { win::RegisterDialog(module, HatchChooserTemplate()); }
