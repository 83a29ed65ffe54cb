// Applications loaded and unloaded while the host runs: ARX at the command line (?, Load, Unload) and
// APPLOAD as its dialog (a file name to load, the loaded applications to unload).
#include <string>

#include "ed/acrx.h"
#include "ed/commands/HostCommand.h"
#include "ed/internal/Editor.h"
#include "ed/hostonly/Modules.h"
#include "win/AfxDialog.h"
#include "win/Resources.h"

namespace hosted {

namespace {

Editor& ed() { return Editor::instance(); }

// A name typed without an extension is an application file ("streetnet" loads streetnet.arx).
std::wstring moduleFile(const std::wstring& typed)
{
    // Only a dot after the last slash counts as an extension: C:\a.b\net becomes C:\a.b\net.arx,
    // while tool.dbx stays as it is.
    const size_t slash = typed.find_last_of(L"/\\");
    const bool extension = typed.find(L'.', slash == std::wstring::npos ? 0 : slash + 1) != std::wstring::npos;
    return extension ? typed : typed + L".arx";
}

void listModules()
{
    const auto& loaded = Modules::instance().loaded;
    ed().print(L"\n已加载的应用程序:");
    for (const LoadedModule* m : loaded) ed().print(L"\n  " + m->name);
    if (loaded.empty()) ed().print(L"\n  (无)");
}

void arxCommand()
{
    // Enter and cancel match no branch below, so the command then ends without doing anything.
    Answer a = askKeyword(L"\n输入选项 [?/加载(L)/卸载(U)]: ", L"? Load Unload");
    if (a.is(L"?")) {
        listModules();
    } else if (a.is(L"Load") || a.is(L"Unload")) {
        const bool load = a.is(L"Load");
        auto name = askString(load ? L"\n输入要加载的应用程序文件名: " : L"\n输入要卸载的应用程序名: ", true);
        // A cancelled prompt and a blank name both end here; without the second test moduleFile
        // would turn the blank into ".arx".
        if (!name || trim(*name).empty()) return;
        // Load and Unload share this step, so a name typed as streetnet means streetnet.arx for
        // both.
        const std::wstring file = moduleFile(trim(*name));
        const bool done = load ? acrxDynamicLinker->loadModule(file.c_str(), true)
                               : acrxDynamicLinker->unloadModule(file.c_str(), true);
        if (done) ed().print(L"\n" + file + (load ? L" 已加载。" : L" 已卸载。"));
    }
}

constexpr UINT kAppLoadDialog = 30100;
// The template, OnCommand and the list and edit calls find the controls by these ids, so each must
// stay distinct.
enum { kFileName = 1001, kLoaded = 1002, kLoad = 1003, kUnload = 1004 };

void registerAppLoadDialog()
{
    win::RegisterDialog(
        nullptr,
        win::MakeDialog(kAppLoadDialog, L"加载/卸载应用程序", 240, 150,
                        {win::LText(-1, L"文件名:", 7, 9, 40, 10), win::EditText(kFileName, 50, 7, 130, 12),
                         win::PushButton(kLoad, L"加载", 186, 6, 46, 14),
                         win::LText(-1, L"已加载的应用程序:", 7, 28, 100, 10),
                         win::ListBoxControl(kLoaded, 7, 40, 173, 100, LBS_NOTIFY | WS_BORDER | WS_VSCROLL, {}),
                         win::PushButton(kUnload, L"卸载", 186, 40, 46, 14),
                         win::PushButton(IDCANCEL, L"关闭", 186, 126, 46, 14)}));
}

// The dialog keeps no list of its own: the box is refilled from Modules after each load or unload
// attempt, so it follows what is loaded even when the attempt fails.
class CAppLoadDlg : public CDialog {
public:
    CAppLoadDlg() : CDialog(kAppLoadDialog) {}

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        fillList();
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const int id = LOWORD(wParam);
        // Load and Unload leave the dialog open for more work; the rest, the close button's
        // IDCANCEL included, goes to CDialog.
        if (HIWORD(wParam) == BN_CLICKED && (id == kLoad || id == kUnload)) {
            id == kLoad ? load() : unload();
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }

private:
    void fillList()
    {
        HWND list = ::GetDlgItem(m_hWnd, kLoaded);
        ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
        // The box has no LBS_SORT style, so the rows keep the order of Modules.
        for (const LoadedModule* m : Modules::instance().loaded)
            ::SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)m->name.c_str());
    }
    void load()
    {
        wchar_t name[1024] = {};
        ::GetDlgItemTextW(m_hWnd, kFileName, name, 1024);
        const std::wstring typed = trim(name);
        // A blank name stays blank instead of becoming ".arx", and the empty test below then skips
        // the load.
        const std::wstring file = typed.empty() ? typed : moduleFile(typed);
        if (!file.empty() && acrxDynamicLinker->loadModule(file.c_str(), true)) ed().print(L"\n" + file + L" 已加载。");
        fillList();
    }
    void unload()
    {
        HWND list = ::GetDlgItem(m_hWnd, kLoaded);
        const int sel = (int)::SendMessageW(list, LB_GETCURSEL, 0, 0);
        // LB_GETCURSEL gives LB_ERR, which is -1, when no row is selected.
        if (sel < 0) return;
        wchar_t name[512] = {};
        ::SendMessageW(list, LB_GETTEXT, (WPARAM)sel, (LPARAM)name);
        // The name comes from the list of loaded modules, so it is passed on as it stands, without
        // moduleFile.
        if (acrxDynamicLinker->unloadModule(name, true)) ed().print(L"\n" + std::wstring(name) + L" 已卸载。");
        fillList();
    }
};

void appLoadCommand()
{
    // CAppLoadDlg names its template only by id, so the template is registered before the dialog
    // runs.
    registerAppLoadDialog();
    CAppLoadDlg dlg;
    dlg.DoModal();
}

// Both commands take the default flags, ACRX_CMD_MODAL.
const HostCommand kArx(L"ARX", arxCommand);
const HostCommand kAppLoad(L"APPLOAD", appLoadCommand);

}  // namespace

}  // namespace hosted
