#pragma once
// The command stack's storage, and which module registered each command (a module that refuses
// to load loses the commands it registered, so that no name is left pointing into unmapped code).
#include <memory>
#include <string>
#include <vector>

#include "ed/AcEdCommandStack.h"

namespace hosted {

class Command : public AcEdCommand {
public:
    std::wstring group, global, local;
    Adesk::Int32 flags = 0;
    AcRxFunctionPtr fn = nullptr;
    HINSTANCE resource = nullptr;
    const void* owner = nullptr;  // the module being initialised when it was added

    const ACHAR* globalName() const override { return global.c_str(); }
    const ACHAR* localName() const override { return local.c_str(); }
    const ACHAR* groupName() const override { return group.c_str(); }
    Adesk::Int32 commandFlags() const override { return flags; }
    AcRxFunctionPtr functionAddr() const override { return fn; }
    HINSTANCE resourceHandle() const override { return resource; }
};

class CommandTable {
public:
    static CommandTable& instance();
    std::vector<std::unique_ptr<Command>> commands;  // in registration order
    const void* currentOwner = nullptr;
    // Removes every command the module registered; answers how many.
    int removeOwnedBy(const void* owner);
};

}  // namespace hosted
