#pragma once
// The loaded applications in load order.
#include <string>
#include <vector>

#include "ed/acrx.h"

namespace hosted {

struct LoadedModule {
    std::wstring name;  // file name as loaded, e.g. "base.arx"
    std::wstring path;  // full path
    void* handle = nullptr;
    AcRxEntryPointFn entry = nullptr;
    bool unlocked = false;
    bool mdiAware = false;
    bool initialised = false;
};

class Modules {
public:
    static Modules& instance();
    std::vector<LoadedModule*> loaded;
    std::wstring folder;
    std::wstring lastError;
    LoadedModule* find(const std::wstring& name) const;
    LoadedModule* byAppId(const void* appId) const;
    // Unloads every module, the last loaded first (at exit).
    void unloadAll();
};

}  // namespace hosted
