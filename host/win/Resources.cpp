// The resource tables of the modules.
#include "win/Resources.h"

#include <algorithm>
#include <map>
#include <utility>

#include "sys/Module.h"
#include "sys/WinPath.h"
#include "win/internal/GdiObjects.h"

namespace win {
namespace {

// Stores the dialogs, menus, toolbars, strings and bitmaps that modules declare in code, keyed by
// module handle and then by id. Registering copies a resource into the shared tables; lookups by
// id try the current resource module first and then the entries registered under a null handle.
// Most finders return pointers into the tables, so a result must not be used after its module is
// unregistered. LoadStringW and LoadBitmapW make the given module current for one lookup and then
// restore the previous one.
struct BitmapResource {
    std::wstring file;
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
};

// Each kind has its own id space, so dialog 100 and string 100 can coexist. Map nodes do not move
// on insertion, so pointers from the finders survive further registrations; registering the same
// id again overwrites the object they point to.
struct ModuleResources {
    std::map<UINT, DialogTemplate> dialogs;
    std::map<UINT, MenuTemplate> menus;
    std::map<UINT, ToolBarTemplate> toolbars;
    std::map<UINT, std::wstring> strings;
    std::map<UINT, BitmapResource> bitmaps;
};

// A null current module means that only the entries registered without a module are searched.
struct Tables {
    std::map<HINSTANCE, ModuleResources> modules;
    HINSTANCE current = nullptr;
};

Tables& tables()
{
    // Built on first use, so static initialisers in other files can register resources whatever
    // order they run in.
    static Tables t;
    return t;
}

// The member pointer picks which kind of table to search, so one routine serves all five. An id
// missing from the current module may still be found under the null handle, while an id present in
// both gives the current module's entry.
template <class T>
const T* lookup(std::map<UINT, T> ModuleResources::*table, UINT id)
{
    auto& t = tables();
    for (HINSTANCE m : {t.current, (HINSTANCE) nullptr}) {
        auto it = t.modules.find(m);
        if (it == t.modules.end()) continue;
        auto& map = it->second.*table;
        auto found = map.find(id);
        if (found != map.end()) return &found->second;
        // The current module was null itself, so the second pass would only repeat this search.
        if (!m) break;
    }
    return nullptr;
}

// Fields without a parameter keep their defaults; the callers that need items or an extended style
// set them afterwards.
ControlTemplate make(int id, const std::wstring& cls, const std::wstring& text, DWORD style, int x, int y, int cx,
                     int cy)
{
    ControlTemplate c;
    c.id = id;
    c.className = cls;
    c.text = text;
    c.style = style;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    return c;
}

}  // namespace

DialogTemplate MakeDialog(UINT id, const std::wstring& caption, int cx, int cy, std::vector<ControlTemplate> controls,
                          DWORD style, int x, int y)
{
    DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.style = style;
    t.x = x;
    t.y = y;
    t.cx = cx;
    t.cy = cy;
    t.controls = std::move(controls);
    return t;
}

ControlTemplate LText(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style)
{
    // WS_GROUP makes the label start a new group, which ends a run of radio buttons placed before
    // it.
    return make(id, L"Static", text, SS_LEFT | WS_GROUP | style, x, y, cx, cy);
}
ControlTemplate EditText(int id, int x, int y, int cx, int cy, DWORD style)
{
    return make(id, L"Edit", L"", style, x, y, cx, cy);
}
ControlTemplate PushButton(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style)
{
    // Button kinds are numbers in the low bits, not independent flags, so style must not carry
    // another kind: 1 (BS_DEFPUSHBUTTON) combined with 2 (BS_CHECKBOX) would read as 3
    // (BS_AUTOCHECKBOX).
    return make(id, L"Button", text, BS_PUSHBUTTON | style, x, y, cx, cy);
}
ControlTemplate DefPushButton(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style)
{
    return make(id, L"Button", text, BS_DEFPUSHBUTTON | style, x, y, cx, cy);
}
ControlTemplate AutoCheckBox(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style)
{
    return make(id, L"Button", text, BS_AUTOCHECKBOX | style, x, y, cx, cy);
}
ControlTemplate AutoRadioButton(int id, const std::wstring& text, int x, int y, int cx, int cy, DWORD style)
{
    // The first button of a radio group needs WS_GROUP from the caller, as none is added here.
    return make(id, L"Button", text, BS_AUTORADIOBUTTON | style, x, y, cx, cy);
}
ControlTemplate GroupBox(int id, const std::wstring& text, int x, int y, int cx, int cy)
{
    return make(id, L"Button", text, BS_GROUPBOX, x, y, cx, cy);
}
ControlTemplate ComboBoxControl(int id, int x, int y, int cx, int cy, DWORD style, std::vector<std::wstring> items)
{
    // No combo style is added, so the caller's style must include the CBS_ kind.
    ControlTemplate c = make(id, L"ComboBox", L"", style, x, y, cx, cy);
    c.items = std::move(items);
    return c;
}
ControlTemplate ListBoxControl(int id, int x, int y, int cx, int cy, DWORD style, std::vector<std::wstring> items)
{
    ControlTemplate c = make(id, L"ListBox", L"", style, x, y, cx, cy);
    c.items = std::move(items);
    return c;
}
ControlTemplate Control(int id, const std::wstring& cls, const std::wstring& text, DWORD style, int x, int y, int cx,
                        int cy, DWORD exStyle)
{
    ControlTemplate c = make(id, cls, text, style, x, y, cx, cy);
    c.exStyle = exStyle;
    return c;
}

void RegisterDialog(HINSTANCE module, const DialogTemplate& dialog)
{
    // The module's entry is created on first use, and a dialog with the same id is replaced.
    tables().modules[module].dialogs[dialog.id] = dialog;
}
void RegisterMenu(HINSTANCE module, UINT id, const MenuTemplate& menu) { tables().modules[module].menus[id] = menu; }
void RegisterToolBar(HINSTANCE module, UINT id, const ToolBarTemplate& tb)
{
    tables().modules[module].toolbars[id] = tb;
}
void RegisterString(HINSTANCE module, UINT id, const std::wstring& text)
{
    tables().modules[module].strings[id] = text;
}

void RegisterBitmapFile(HINSTANCE module, UINT id, const std::wstring& path)
{
    // Only the path is kept; the file is opened at each LoadBitmapW, so a missing file shows up
    // there and not here.
    BitmapResource b;
    b.file = path;
    tables().modules[module].bitmaps[id] = b;
}

void RegisterBitmapPixels(HINSTANCE module, UINT id, int width, int height, const std::vector<COLORREF>& pixels)
{
    BitmapResource b;
    b.width = width;
    b.height = height;
    b.pixels = pixels;
    // Forces exactly width * height pixels: a 4 by 2 bitmap gets 8, with missing ones filled with
    // 0 and extra ones dropped. Negative sizes count as 0, and the cast makes the product a size_t
    // so that it cannot overflow int.
    b.pixels.resize((size_t)std::max(0, width) * std::max(0, height));
    tables().modules[module].bitmaps[id] = b;
}

// Leaves the current module setting alone; if it still names this module, lookups go on to the
// null handle's entries.
void UnregisterResources(HINSTANCE module) { tables().modules.erase(module); }

const DialogTemplate* FindDialog(UINT id) { return lookup(&ModuleResources::dialogs, id); }

const DialogTemplate* FindDialogByCaption(const std::wstring& caption)
{
    // Searches all modules in map order, whichever is current, and returns the first exact match.
    for (auto& [m, r] : tables().modules)
        for (auto& [id, d] : r.dialogs)
            if (d.caption == caption) return &d;
    return nullptr;
}

const MenuTemplate* FindMenu(UINT id) { return lookup(&ModuleResources::menus, id); }
const ToolBarTemplate* FindToolBar(UINT id) { return lookup(&ModuleResources::toolbars, id); }

bool FindString(UINT id, std::wstring& text)
{
    const std::wstring* s = lookup(&ModuleResources::strings, id);
    // The caller's text is left unchanged when the id is unknown.
    if (s) text = *s;
    return s != nullptr;
}

HINSTANCE ResourceModule() { return tables().current; }
void SetResourceModule(HINSTANCE module) { tables().current = module; }

RECT DialogUnitsToPixels(int x, int y, int cx, int cy)
{
    // MulDiv rounds to the nearest pixel, and sizes are converted apart from positions, so equal
    // controls get equal sizes wherever they stand. For x 10 and cx 50, left is 18 (17.5) and the
    // width 88 (87.5), giving right 106.
    int l = MulDiv(x, 7, 4), t = MulDiv(y, 13, 8);
    return RECT{l, t, l + MulDiv(cx, 7, 4), t + MulDiv(cy, 13, 8)};
}

}  // namespace win

int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int maxCount)
{
    HINSTANCE saved = win::ResourceModule();
    // A null module keeps the current one. The previous module is put back before the early
    // returns below.
    if (module) win::SetResourceModule(module);
    std::wstring text;
    bool found = win::FindString(id, text);
    win::SetResourceModule(saved);
    if (!found || !buffer || maxCount <= 0) return 0;
    // One place is reserved for the terminator: "Hello" with maxCount 4 gives "Hel" and returns 3.
    // A result of 0 can mean either a missing or an empty string.
    int n = std::min<int>(maxCount - 1, (int)text.size());
    std::copy_n(text.c_str(), n, buffer);
    buffer[n] = 0;
    return n;
}

HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name)
{
    // Resources are keyed by number, so a real string name cannot be looked up.
    if (!IS_INTRESOURCE(name)) return nullptr;
    HINSTANCE saved = win::ResourceModule();
    if (module) win::SetResourceModule(module);
    const win::BitmapResource* b = win::lookup(&win::ModuleResources::bitmaps, (UINT)(ULONG_PTR)name);
    win::SetResourceModule(saved);
    if (!b) return nullptr;
    if (!b->file.empty()) {
        std::wstring path = b->file;
        // A leading slash or a drive colon marks a full path; others are joined to the
        // installation root.
        bool absolute = path.size() > 1 && (path[0] == L'/' || path[1] == L':');
        if (!absolute) path = hostsys::windowsPath(hostsys::installRoot()) + L"\\" + path;
        return (HBITMAP)LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    }
    // Each call makes a new bitmap, which the caller must delete. The pixel list fits its size
    // because RegisterBitmapPixels has already resized it.
    HBITMAP bmp = CreateBitmap(b->width, b->height, 1, 32, nullptr);
    hostwin::FindGdiObject(bmp)->pixels = b->pixels;
    return bmp;
}
