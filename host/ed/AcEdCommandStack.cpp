/*
 * Registers commands in one process-wide table and finds them by name, ignoring case. The stack
 * object holds no state of its own: its methods all work on CommandTable::instance(), where the
 * order of entries is the order of registration. addCommand appends and the lookups scan from the
 * back. Removing an entry destroys the command, so pointers obtained earlier from addCommand or a
 * lookup then dangle.
 */
#include "ed/AcEdCommandStack.h"

#include "ed/internal/CommandTable.h"
#include "ed/internal/Input.h"

namespace hosted {

CommandTable& CommandTable::instance()
{
    static CommandTable table;
    return table;
}

int CommandTable::removeOwnedBy(const void* owner)
{
    int removed = 0;
    for (auto it = commands.begin(); it != commands.end();) {
        // The owner was stamped by addCommand from currentOwner, so this drops what was registered
        // while that owner was current.
        if ((*it)->owner == owner) {
            it = commands.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

}  // namespace hosted

using hosted::CommandTable;
using hosted::upper;

namespace {

// A null name matches nothing, which lets the lookups and removals take null without building a
// string from it.
bool sameName(const std::wstring& a, const ACHAR* b) { return b && upper(a) == upper(b); }

}  // namespace

Acad::ErrorStatus AcEdCommandStack::addCommand(const ACHAR* group, const ACHAR* global, const ACHAR* local,
                                               Adesk::Int32 flags, AcRxFunctionPtr fn, AcEdUIContext*, int,
                                               HINSTANCE resource, AcEdCommand** cmdPtrRet)
{
    if (!group || !global || !*global || !fn) return Acad::eInvalidInput;
    if (!local || !*local) local = global;
    auto& table = CommandTable::instance();
    for (auto& c : table.commands) {
        if (!sameName(c->group, group)) continue;
        // Names clash only within one group, global against global and local against local.
        // Another group may reuse a name, and its later entry then wins the lookup.
        if (sameName(c->global, global) || sameName(c->local, local)) return Acad::eDuplicateKey;
    }
    auto cmd = std::make_unique<hosted::Command>();
    cmd->group = group;
    cmd->global = global;
    cmd->local = local;
    cmd->flags = flags;
    cmd->fn = fn;
    cmd->resource = resource;
    cmd->owner = table.currentOwner;
    // The pointer stays valid as the table grows, because the table stores owning pointers and not
    // the commands themselves. The caller must not delete it.
    if (cmdPtrRet) *cmdPtrRet = cmd.get();
    table.commands.push_back(std::move(cmd));
    return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeCmd(const ACHAR* group, const ACHAR* global)
{
    auto& cmds = CommandTable::instance().commands;
    for (auto it = cmds.begin(); it != cmds.end(); ++it) {
        if (sameName((*it)->group, group) && sameName((*it)->global, global)) {
            cmds.erase(it);
            return Acad::eOk;
        }
    }
    return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const ACHAR* group)
{
    auto& cmds = CommandTable::instance().commands;
    size_t before = cmds.size();
    // erase returns the element after the removed one, so the iterator is advanced only past
    // entries that are kept.
    for (auto it = cmds.begin(); it != cmds.end();) it = sameName((*it)->group, group) ? cmds.erase(it) : it + 1;
    return cmds.size() == before ? Acad::eKeyNotFound : Acad::eOk;
}

// Later registrations shadow earlier ones, as the top of a stack does.
AcEdCommand* AcEdCommandStack::lookupGlobalCmd(const ACHAR* name)
{
    auto& cmds = CommandTable::instance().commands;
    for (auto it = cmds.rbegin(); it != cmds.rend(); ++it)
        if (sameName((*it)->global, name)) return it->get();
    return nullptr;
}

AcEdCommand* AcEdCommandStack::lookupLocalCmd(const ACHAR* name)
{
    auto& cmds = CommandTable::instance().commands;
    for (auto it = cmds.rbegin(); it != cmds.rend(); ++it)
        if (sameName((*it)->local, name)) return it->get();
    return nullptr;
}

AcEdCommand* AcEdCommandStack::lookupCmd(const ACHAR* name)
{
    if (!name || !*name) return nullptr;
    // The name is tried as typed first, since a registered global name may itself begin with "_".
    // For "_.LINE" the order is "_.LINE" as global, then as local, then "LINE" as global, then as
    // local.
    if (AcEdCommand* c = lookupGlobalCmd(name)) return c;
    if (AcEdCommand* c = lookupLocalCmd(name)) return c;
    // "_" asks for the global name and "." for the host's own command; both may stand together.
    const ACHAR* bare = name;
    while (*bare == L'_' || *bare == L'.') ++bare;
    // With no prefix the same lookups have already failed, and a name such as "_." leaves nothing
    // to look up.
    if (bare == name || !*bare) return nullptr;
    if (AcEdCommand* c = lookupGlobalCmd(bare)) return c;
    return lookupLocalCmd(bare);
}

AcEdCommandStack* acedRegCmdsPtr()
{
    static AcEdCommandStack stack;
    return &stack;
}
