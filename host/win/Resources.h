#pragma once
// Resources declared in code: dialog templates with their controls, menus, toolbars, string tables and
// bitmaps. A module registers its resources under its instance handle; lookups search the current resource
// module first (AfxSetResourceHandle / CAcModuleResourceOverride) and then the resources registered
// without a module.
#include <string>
#include <vector>

#include "win/WinControls.h"
#include "win/WinGdi.h"

namespace win {

struct ControlTemplate {
    int id = 0;
    std::wstring className;  // "Button", "Edit", "Static", "ComboBox", "ListBox", "SysListView32", ...
    std::wstring text;
    DWORD style = 0;  // WS_CHILD | WS_VISIBLE are always added
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::vector<std::wstring> items;   // initial list of a combo or list box
};

// The style of a modal dialog, which a template has unless it says otherwise.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

struct DialogTemplate {
    UINT id = 0;
    std::wstring caption;
    DWORD style = kDialogStyle;
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::wstring font = L"宋体";
    int pointSize = 9;
    std::vector<ControlTemplate> controls;
};

// A dialog template by id, caption, size and controls (dialog units), in the given style and at the given
// position; the font and extended style are the defaults.
DialogTemplate MakeDialog(UINT id, const std::wstring& caption, int cx, int cy,
                          std::vector<ControlTemplate> controls = {}, DWORD style = kDialogStyle, int x = 0, int y = 0);

// Control statements in the manner of a resource script (positions in dialog units).
ControlTemplate LText(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style = 0);
ControlTemplate EditText(int id, int x, int y, int cx, int cy, DWORD style = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
ControlTemplate PushButton(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style = WS_TABSTOP);
ControlTemplate DefPushButton(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style = WS_TABSTOP);
ControlTemplate AutoCheckBox(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style = WS_TABSTOP);
ControlTemplate AutoRadioButton(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style = 0);
ControlTemplate GroupBox(int id, const std::wstring& text, int x, int y, int cx, int cy);
ControlTemplate ComboBoxControl(int id, int x, int y, int cx, int cy, DWORD style,
                                std::vector<std::wstring> items = {});
ControlTemplate ListBoxControl(int id, int x, int y, int cx, int cy,
                               DWORD style = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP,
                               std::vector<std::wstring> items = {});
ControlTemplate Control(int id, const std::wstring& className, const std::wstring& text, DWORD style, int x, int y,
                        int cx, int cy, DWORD exStyle = 0);

struct MenuItemTemplate {
    UINT id = 0;  // 0 with an empty text: a separator
    std::wstring text;
    UINT flags = 0;                       // MF_GRAYED, MF_CHECKED
    std::vector<MenuItemTemplate> popup;  // a sub-menu when not empty
};
struct MenuTemplate {
    std::vector<MenuItemTemplate> items;
};

struct ToolBarTemplate {
    int buttonWidth = 16;
    int buttonHeight = 15;
    std::vector<UINT> ids;  // 0 is a separator
};

void RegisterDialog(HINSTANCE module, const DialogTemplate& dialog);
void RegisterMenu(HINSTANCE module, UINT id, const MenuTemplate& menu);
void RegisterToolBar(HINSTANCE module, UINT id, const ToolBarTemplate& toolbar);
void RegisterString(HINSTANCE module, UINT id, const std::wstring& text);
// A bitmap resource read from a BMP file (a Windows path below the installation root, or absolute), or
// made of pixels (0x00BBGGRR, row-major).
void RegisterBitmapFile(HINSTANCE module, UINT id, const std::wstring& path);
void RegisterBitmapPixels(HINSTANCE module, UINT id, int width, int height, const std::vector<COLORREF>& pixels);
// Drops every resource of a module (at unload).
void UnregisterResources(HINSTANCE module);

const DialogTemplate* FindDialog(UINT id);
const DialogTemplate* FindDialogByCaption(const std::wstring& caption);
const MenuTemplate* FindMenu(UINT id);
const ToolBarTemplate* FindToolBar(UINT id);
bool FindString(UINT id, std::wstring& text);

HINSTANCE ResourceModule();
void SetResourceModule(HINSTANCE module);

// Dialog units of the template's font to pixels (horizontal 7/4, vertical 13/8 of a unit).
RECT DialogUnitsToPixels(int x, int y, int cx, int cy);

}  // namespace win

int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int maxCount);
HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name);
// A function rather than a macro, so that CString::LoadString keeps its name.
inline int LoadString(HINSTANCE module, UINT id, LPWSTR buffer, int maxCount)
{
    return LoadStringW(module, id, buffer, maxCount);
}
