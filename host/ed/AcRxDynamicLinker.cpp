/*
 * Loads plug-in libraries with dlopen, runs their entry points and takes them out again, keeping a
 * LoadedModule record for each in the shared Modules list. Loading goes through DllMain, then
 * acrxEntryPoint with the init message; unloading sends the unload message, removes the module's
 * commands, runs DllMain for detach and closes the handle last. The record's address serves as the
 * application id that plug-ins pass back to lock, unlock or describe themselves. Failures are
 * funnelled through report(), which keeps the text for lastError().
 */
#include "ed/acrx.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ed/internal/CommandTable.h"
#include "ed/internal/Editor.h"
#include "ed/hostonly/Modules.h"
#include "sys/Crt.h"
#include "sys/Module.h"
#include "sys/Utf8.h"

namespace fs = std::filesystem;
using hosted::LoadedModule;
using hosted::Modules;

namespace hosted {

Modules& Modules::instance()
{
    static Modules modules;
    return modules;
}

LoadedModule* Modules::find(const std::wstring& name) const
{
    // Only the file name counts, in upper case: "/a/Tool.arx" and "tool.ARX" are the same module.
    // Two files of one name in different folders therefore cannot be loaded side by side.
    std::wstring key = upper(fs::path(name).filename().wstring());
    for (LoadedModule* m : loaded)
        if (upper(m->name) == key) return m;
    return nullptr;
}

LoadedModule* Modules::byAppId(const void* appId) const
{
    // The id is only compared with the listed addresses and never dereferenced, so an unknown or
    // null id simply yields null.
    for (LoadedModule* m : loaded)
        if (m == appId) return m;
    return nullptr;
}

void Modules::unloadAll()
{
    // Newest first, so a module goes before the older ones it was linked against, which
    // dependentOf would otherwise hold back. Each pass shortens the list, by unloadModule or by
    // the fallback below, so the loop ends.
    while (!loaded.empty()) {
        LoadedModule* m = loaded.back();
        m->unlocked = true;  // the host unloads everything when it quits
        if (!acrxDynamicLinker->unloadModule(m->name.c_str(), false)) {
            // A module that refuses even now is dropped from the list and left mapped.
            loaded.pop_back();
            delete m;
        }
    }
}

}  // namespace hosted

namespace {

// Always answers false so that callers can return its result directly. The text is stored even
// when nothing is printed, and a later success does not clear it.
bool report(bool printit, const std::wstring& text)
{
    Modules::instance().lastError = text;
    if (printit) hosted::Editor::instance().print(L"\n" + text);
    return false;
}

fs::path resolve(const std::wstring& fileName)
{
    fs::path p(fileName);
    // The module folder applies to bare names only: "tool.arx" is looked up there, while
    // "sub/tool.arx" is used as given.
    if (p.has_parent_path() || Modules::instance().folder.empty()) return p;
    return fs::path(Modules::instance().folder) / p;
}

// A symbol the module defines itself. dlsym on a module's handle also searches its dependencies, so a
// plug-in without its own DllMain or acrxEntryPoint would otherwise get base's, and run base's again.
void* ownSymbol(void* handle, const char* name)
{
    void* symbol = dlsym(handle, name);
    link_map* map = nullptr;
    Dl_info info{};
    if (!symbol || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !dladdr(symbol, &info)) return nullptr;
    // l_addr is the load bias, which differs from the mapped base when the library's first segment
    // does not start at address zero; comparing the file names covers that case.
    return info.dli_fbase == reinterpret_cast<void*>(map->l_addr) ||
                   (info.dli_fname && map->l_name && std::strcmp(info.dli_fname, map->l_name) == 0)
               ? symbol
               : nullptr;
}

// The file names of the libraries a loaded module was linked against (its DT_NEEDED entries).
std::vector<std::string> linkedAgainst(void* handle)
{
    std::vector<std::string> names;
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_ld) return names;
    const char* strings = nullptr;
    for (const ElfW(Dyn)* d = map->l_ld; d->d_tag != DT_NULL; ++d)
        if (d->d_tag == DT_STRTAB) {
            // The loader relocates the entry in place; where it did not, it is still relative to the module.
            ElfW(Addr) at = d->d_un.d_ptr;
            // An address below the load bias cannot be a relocated one: with a bias of
            // 0x7f0000000000, an entry of 0x400 becomes 0x7f0000000400, and one already above the
            // bias is kept.
            strings = reinterpret_cast<const char*>(at < map->l_addr ? at + map->l_addr : at);
        }
    if (!strings) return names;
    // A second pass is needed because a DT_NEEDED entry holds just an offset into the string
    // table, and the table's own entry may come after it.
    for (const ElfW(Dyn)* d = map->l_ld; d->d_tag != DT_NULL; ++d)
        if (d->d_tag == DT_NEEDED) names.emplace_back(strings + d->d_un.d_val);
    return names;
}

// A loaded module that was linked against this one: it cannot go while that one stays.
const LoadedModule* dependentOf(const LoadedModule* module)
{
    // Only direct links between listed modules are seen. A library that a module opened itself at
    // run time leaves no DT_NEEDED entry and does not block unloading.
    for (const LoadedModule* other : Modules::instance().loaded) {
        if (other == module) continue;
        for (const std::string& needed : linkedAgainst(other->handle))
            if (hosted::upper(hostsys::fromUtf8(needed)) == hosted::upper(module->name)) return other;
    }
    return nullptr;
}

}  // namespace

bool AcRxDynamicLinker::loadModule(const ACHAR* fileName, bool printit, bool)
{
    if (!fileName || !*fileName) return report(printit, L"没有给出要加载的应用程序。");
    Modules& modules = Modules::instance();
    // A module already listed counts as success and its entry point is not run again. This
    // includes one whose init message is still being handled, as it is listed before that call.
    if (modules.find(fileName)) return true;
    fs::path path = resolve(fileName);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return report(printit, L"找不到应用程序文件 \"" + path.wstring() + L"\"。");
    // RTLD_NOW makes an unresolved function fail here with a message instead of at its first call;
    // RTLD_GLOBAL offers the module's symbols to libraries loaded later.
    void* handle = dlopen(path.string().c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        const char* why = dlerror();
        return report(printit, L"无法加载 \"" + path.wstring() + L"\": " + hostsys::fromUtf8(why ? why : ""));
    }
    auto entry = reinterpret_cast<AcRxEntryPointFn>(ownSymbol(handle, "acrxEntryPoint"));
    if (!entry) {
        dlclose(handle);
        return report(printit, L"\"" + path.wstring() + L"\" 不是应用程序: 没有 acrxEntryPoint。");
    }
    auto* module = new LoadedModule;
    module->name = path.filename().wstring();
    module->path = fs::absolute(path, ec).wstring();
    module->handle = handle;
    module->entry = entry;
    auto instance = static_cast<HINSTANCE>(handle);
    hostRegisterModule(instance, module->path);
    auto dllMain = reinterpret_cast<HostDllMainFn>(ownSymbol(handle, "DllMain"));
    // A module whose DllMain refuses has not been listed or sent the init message, so only the
    // registration, the handle and the record need undoing.
    if (dllMain && !dllMain(instance, DLL_PROCESS_ATTACH, nullptr)) {
        hostUnregisterModule(instance);
        dlclose(handle);
        // Copied because the record is deleted before the message is built.
        std::wstring shown = module->path;
        delete module;
        return report(printit, L"应用程序 \"" + shown + L"\" 初始化失败。");
    }
    // Listed before the entry point runs, because calls such as acrxUnlockApplication made from
    // there look the module up by its id.
    modules.loaded.push_back(module);

    auto& table = hosted::CommandTable::instance();
    // The owner is saved and put back because an entry point may load another module: commands the
    // inner one registers belong to it, and those registered afterwards belong to the outer one
    // again.
    const void* outerOwner = table.currentOwner;
    table.currentOwner = module;
    AcRx::AppRetCode rc = entry(AcRx::kInitAppMsg, module);
    table.currentOwner = outerOwner;
    if (rc == AcRx::kRetOK) {
        module->initialised = true;
        return true;
    }
    // A refused load unloads the module. Its commands go with it: left registered, they would
    // call into code that is no longer mapped.
    table.removeOwnedBy(module);
    // Searched for afresh, since modules loaded by the entry point may now stand behind this one.
    modules.loaded.erase(std::find(modules.loaded.begin(), modules.loaded.end(), module));
    if (dllMain) dllMain(instance, DLL_PROCESS_DETACH, nullptr);
    hostUnregisterModule(instance);
    dlclose(handle);
    delete module;
    return report(printit, L"应用程序 \"" + path.wstring() + L"\" 拒绝加载, 已卸载。");
}

bool AcRxDynamicLinker::unloadModule(const ACHAR* fileName, bool printit)
{
    Modules& modules = Modules::instance();
    LoadedModule* module = fileName ? modules.find(fileName) : nullptr;
    if (!module) return report(printit, L"应用程序 \"" + std::wstring(fileName ? fileName : L"") + L"\" 没有加载。");
    // The lock and the dependents are checked before the module is told anything. Once it has
    // answered the unload message with kRetOK it has shut itself down, and a refusal after that
    // would leave it listed but dead.
    if (!module->unlocked) return report(printit, L"应用程序 \"" + module->name + L"\" 已锁定, 不能卸载。");
    if (const LoadedModule* user = dependentOf(module))
        return report(printit, L"应用程序 \"" + module->name + L"\" 被 \"" + user->name + L"\" 使用, 不能卸载。");
    if (module->entry(AcRx::kUnloadAppMsg, module) != AcRx::kRetOK)
        return report(printit, L"应用程序 \"" + module->name + L"\" 拒绝卸载。");
    // Commands, DllMain and the registration are dealt with while the code is still mapped;
    // dlclose may unmap it.
    hosted::CommandTable::instance().removeOwnedBy(module);
    modules.loaded.erase(std::find(modules.loaded.begin(), modules.loaded.end(), module));
    auto instance = static_cast<HINSTANCE>(module->handle);
    if (auto dllMain = reinterpret_cast<HostDllMainFn>(ownSymbol(module->handle, "DllMain")))
        dllMain(instance, DLL_PROCESS_DETACH, nullptr);
    hostUnregisterModule(instance);
    dlclose(module->handle);
    delete module;
    return true;
}

void AcRxDynamicLinker::setModuleFolder(const std::wstring& folder) { Modules::instance().folder = folder; }

const std::wstring& AcRxDynamicLinker::moduleFolder() const { return Modules::instance().folder; }

const std::wstring& AcRxDynamicLinker::lastError() const { return Modules::instance().lastError; }

AcRxDynamicLinker* acrxDynamicLinkerPtr()
{
    static AcRxDynamicLinker linker;
    return &linker;
}

bool acrxUnlockApplication(void* appId)
{
    LoadedModule* m = Modules::instance().byAppId(appId);
    if (!m) return false;
    m->unlocked = true;
    return true;
}

bool acrxLockApplication(void* appId)
{
    LoadedModule* m = Modules::instance().byAppId(appId);
    if (!m) return false;
    m->unlocked = false;
    return true;
}

bool acrxApplicationIsLocked(const ACHAR* appName)
{
    LoadedModule* m = appName ? Modules::instance().find(appName) : nullptr;
    // A null name or a module that is not loaded answers false, the same as an unlocked one.
    return m && !m->unlocked;
}

bool acrxRegisterAppMDIAware(void* appId)
{
    LoadedModule* m = Modules::instance().byAppId(appId);
    if (!m) return false;
    m->mdiAware = true;
    return true;
}

bool acrxRegisterAppNotMDIAware(void* appId)
{
    LoadedModule* m = Modules::instance().byAppId(appId);
    if (!m) return false;
    m->mdiAware = false;
    return true;
}

ACHAR** acrxLoadedApps()
{
    const auto& loaded = Modules::instance().loaded;
    // The extra slot holds the terminating null, so with no modules loaded the caller still gets
    // an array, holding just that null. The caller owns the array and the strings and gives them
    // back through acrxFreeLoadedApps.
    auto** apps = new ACHAR*[loaded.size() + 1];
    size_t i = 0;
    for (const LoadedModule* m : loaded) {
        apps[i] = new ACHAR[m->name.size() + 1];
        std::copy(m->name.begin(), m->name.end(), apps[i]);
        apps[i][m->name.size()] = 0;
        ++i;
    }
    apps[i] = nullptr;
    return apps;
}

void acrxFreeLoadedApps(ACHAR** apps)
{
    if (!apps) return;
    // Relies on the terminating null to find the end, so the array must still be as acrxLoadedApps
    // built it.
    for (ACHAR** p = apps; *p; ++p) delete[] * p;
    delete[] apps;
}
