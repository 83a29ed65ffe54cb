#pragma once
// Application frame of a plug-in: the messages the host sends to a module's acrxEntryPoint, the answers
// it takes, the loaded-application list and the dynamic linker that maps and unmaps modules.
#include <string>
#include <vector>

#include "sys/Tchar.h"
#include "sys/WinTypes.h"

namespace AcRx {
enum AppMsgCode {
    kNullMsg = 0,
    kInitAppMsg = 1,
    kUnloadAppMsg = 2,
    kLoadDwgMsg = 3,
    kUnloadDwgMsg = 4,
    kInvkSubrMsg = 5,
    kCfgMsg = 6,
    kEndMsg = 7,
    kQuitMsg = 8,
    kSaveMsg = 9,
    kDependencyMsg = 10,
    kNoDependencyMsg = 11,
    kOleUnloadAppMsg = 12,
    kPreQuitMsg = 13,
    kInitDialogMsg = 14,
    kEndDialogMsg = 15,
    kSuspendMsg = 16
};
enum AppRetCode { kRetOK = 0, kRetError = 3 };
}  // namespace AcRx

// A module that exports DllMain gets it with its instance handle before kInitAppMsg (attach) and
// after kUnloadAppMsg (detach); GetModuleFileName of that handle gives the module's path.
#ifndef DLL_PROCESS_ATTACH
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#endif
typedef BOOL (*HostDllMainFn)(HINSTANCE instance, DWORD reason, void* reserved);

// The signature every plug-in exports as extern "C" acrxEntryPoint. The packet of kInitAppMsg and
// kUnloadAppMsg is the application id the unlock and MDI calls take.
typedef AcRx::AppRetCode (*AcRxEntryPointFn)(AcRx::AppMsgCode msg, void* pkt);

// Calls a module makes on its own application id while it initialises.
bool acrxUnlockApplication(void* appId);
bool acrxLockApplication(void* appId);
bool acrxApplicationIsLocked(const ACHAR* appName);
bool acrxRegisterAppMDIAware(void* appId);
bool acrxRegisterAppNotMDIAware(void* appId);

// The names of the loaded applications (file names as loaded, e.g. "base.arx"), each a new[]'d
// string in a new[]'d, null-terminated array; the caller frees both with acrxFreeLoadedApps.
ACHAR** acrxLoadedApps();
void acrxFreeLoadedApps(ACHAR** apps);

// Maps and unmaps plug-ins (shared libraries exporting acrxEntryPoint).
class AcRxDynamicLinker {
public:
    // Loads a module by path (or by file name from the module folder). False when the file is
    // missing, has no entry point or refuses kInitAppMsg; the reason is printed when printit is set.
    bool loadModule(const ACHAR* fileName, bool printit, bool asCmd = false);
    // Sends kUnloadAppMsg and unmaps the module. False when it is not loaded, is locked or refuses.
    bool unloadModule(const ACHAR* fileName, bool printit);
    bool isApplicationLocked(const ACHAR* appName) const { return acrxApplicationIsLocked(appName); }
    bool registerAppMDIAware(void* appId) { return acrxRegisterAppMDIAware(appId); }
    bool unlockApplication(void* appId) { return acrxUnlockApplication(appId); }
    // Where modules named without a folder are found (cadhost sets <root>/bin).
    void setModuleFolder(const std::wstring& folder);
    const std::wstring& moduleFolder() const;
    // Why the last load or unload failed (also printed when asked to).
    const std::wstring& lastError() const;
};

AcRxDynamicLinker* acrxDynamicLinkerPtr();
#define acrxDynamicLinker (acrxDynamicLinkerPtr())
