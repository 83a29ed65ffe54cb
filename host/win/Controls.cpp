// The table of built-in control classes.
#include "win/CommCtrl.h"
#include "win/internal/Controls.h"

namespace hostwin {

// Each function hands out the window procedure of one control class. The table needs nothing else
// from the controls, so a new control takes a declaration here, in this namespace, and a row
// below.
WNDPROC DialogProc();
WNDPROC EditProc();
WNDPROC StaticProc();
WNDPROC ButtonProc();
WNDPROC ListBoxProc();
WNDPROC ComboBoxProc();
WNDPROC TabProc();
WNDPROC ProgressProc();
WNDPROC UpDownProc();
WNDPROC TrackbarProc();
WNDPROC HeaderProc();
WNDPROC ToolTipProc();
WNDPROC ListViewProc();
WNDPROC TreeViewProc();
WNDPROC ToolbarProc();
WNDPROC GridProc();

std::vector<BuiltInClass> BuiltInControlClasses()
{
    // Ordinary controls get room for one pointer, 8 bytes in a 64-bit build; the dialog class
    // "#32770" gets three, 24 bytes. CS_DBLCLKS lets a class receive double-click messages;
    // without it, as for the trackbar and the up-down control, a quick second click arrives as
    // another button-down.
    const int state = sizeof(void*);
    return {
        {L"#32770", DialogProc(), CS_DBLCLKS | CS_SAVEBITS, 3 * (int)sizeof(void*), nullptr},
        {L"Edit", EditProc(), CS_DBLCLKS, state, nullptr},
        {L"Static", StaticProc(), CS_DBLCLKS, state, nullptr},
        {L"Button", ButtonProc(), CS_DBLCLKS, state, nullptr},
        {L"ListBox", ListBoxProc(), CS_DBLCLKS, state, nullptr},
        {L"ComboBox", ComboBoxProc(), CS_DBLCLKS, state, nullptr},
        {L"SysTabControl32", TabProc(), CS_DBLCLKS, state, nullptr},
        {L"msctls_progress32", ProgressProc(), 0, state, nullptr},
        {L"msctls_updown32", UpDownProc(), 0, state, nullptr},
        {L"msctls_trackbar32", TrackbarProc(), 0, state, nullptr},
        {L"SysHeader32", HeaderProc(), CS_DBLCLKS, state, nullptr},
        {L"tooltips_class32", ToolTipProc(), CS_SAVEBITS, state, nullptr},
        {L"SysListView32", ListViewProc(), CS_DBLCLKS, state, nullptr},
        {L"SysTreeView32", TreeViewProc(), CS_DBLCLKS, state, nullptr},
        {L"ToolbarWindow32", ToolbarProc(), CS_DBLCLKS, state, nullptr},
        {L"MFCGridCtrl", GridProc(), CS_DBLCLKS, state, nullptr},
    };
}

}  // namespace hostwin

// The common controls are registered with the built-in classes; initialising them is a formality.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* icc) { return icc != nullptr; }
void InitCommonControls() {}
