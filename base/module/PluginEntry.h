#pragma once
// What every plug-in's entry writes alike: its command table (one row per command, registered under the
// suite's group and removed again by global name), the scope that makes the module's resources current,
// the module's instance handle and folder, and the two exported functions the host calls, DllMain (keeps
// the instance handle) and acrxEntryPoint (hands the load and unload messages to the application object,
// answers every other message with success). Header-only: each plug-in compiles it into its own module.
#include <cstddef>

#include "ed/AcEdCommandStack.h"
#include "ed/AcModuleResourceOverride.h"
#include "ed/acrx.h"
#include "sys/CString.h"
#include "sys/Tchar.h"
#include "sys/WinTypes.h"

namespace plugin {

// The flags nearly every command of the suite carries.
constexpr Adesk::Int32 kTransparentPickset = ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET;

struct Command {
    const ACHAR* localName;
    const ACHAR* globalName;
    Adesk::Int32 flags;
    AcRxFunctionPtr handler;
};

// Adds the table's commands to the group in table order; the instance handle goes with each command as
// its resource module.
template <std::size_t N>
void RegisterCommands(const ACHAR* group, const Command (&table)[N], HINSTANCE instance)
{
    for (const Command& command : table)
        acedRegCmds->addCommand(group, command.globalName, command.localName, command.flags, command.handler, nullptr,
                                -1, instance);
}

// Removes the table's commands, and only those: the group is shared with the other plug-ins.
template <std::size_t N>
void RemoveCommands(const ACHAR* group, const Command (&table)[N])
{
    for (const Command& command : table) acedRegCmds->removeCmd(group, command.globalName);
}

// The module's resources are current while it lives: `using ResourceScope = plugin::ResourceScope<Instance>;`.
template <HINSTANCE& (*Instance)()>
class ResourceScope : public CAcModuleResourceOverride {
public:
    ResourceScope() : CAcModuleResourceOverride(Instance()) {}
};

// Unlocks the application (it may be unloaded) and declares it able to work with several documents.
inline void UnlockAndRegisterMdiAware(void* pkt)
{
    acrxUnlockApplication(pkt);
    acrxRegisterAppMDIAware(pkt);
}

// The load message goes to app.On_kInitAppMsg, the unload message to app.On_kUnloadAppMsg (both given the
// packet); every other message is answered with success.
template <class App>
AcRx::AppRetCode Dispatch(App& app, AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg) {
        case AcRx::kInitAppMsg: return app.On_kInitAppMsg(pkt);
        case AcRx::kUnloadAppMsg: return app.On_kUnloadAppMsg(pkt);
        default: return AcRx::kRetOK;
    }
}

}  // namespace plugin

// One row of a command table: local name as written, global name "_" + local name.
#define PLUGIN_CMD(name, flags, handler)                                                                               \
    {                                                                                                                  \
        _T(#name), _T("_") _T(#name), flags, handler                                                                   \
    }

// Define the module's own state in the enclosing namespace (e.g. `namespace greenmodule { PLUGIN_INSTANCE() }`):
// Instance(), the handle DllMain keeps, null until process attach; Folder(), the folder of the module file
// without a trailing backslash, empty until the load sets it. Inline functions with a static local: one
// object in each plug-in, every plug-in building with hidden visibility.
#define PLUGIN_INSTANCE()                                                                                              \
    inline HINSTANCE& Instance()                                                                                       \
    {                                                                                                                  \
        static HINSTANCE instance = nullptr;                                                                           \
        return instance;                                                                                               \
    }
#define PLUGIN_FOLDER()                                                                                                \
    inline CString& Folder()                                                                                           \
    {                                                                                                                  \
        static CString folder;                                                                                         \
        return folder;                                                                                                 \
    }

// Defines the exported DllMain: the instance handle the host gives at attach goes to `instance` (an lvalue,
// e.g. `greenmodule::Instance()`).
#define PLUGIN_DLLMAIN(instance)                                                                                       \
    extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE module, DWORD reason, void*)              \
    {                                                                                                                  \
        if (reason == DLL_PROCESS_ATTACH) (instance) = module;                                                         \
        return TRUE;                                                                                                   \
    }

// Defines the exported acrxEntryPoint over the application object `app` (see plugin::Dispatch).
#define PLUGIN_ENTRY_POINT(app)                                                                                        \
    extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) \
    {                                                                                                                  \
        return ::plugin::Dispatch(app, msg, pkt);                                                                      \
    }
