#pragma once
// Helpers the host's own commands share: registration in the host's group, prompts that answer
// points and numbers as values, the current space, and the selection a command works on.
#include <optional>
#include <string>
#include <vector>

#include "db/AcDbObjectId.h"
#include "ed/AcEdCommandStack.h"
#include "ge/AcGePoint.h"

class AcDbEntity;
class AcGeMatrix3d;

namespace hosted {

// Registers a host command under its name (global and local alike) in group "ACAD_MAIN".
struct HostCommand {
    HostCommand(const wchar_t* name, AcRxFunctionPtr fn, Adesk::Int32 flags = ACRX_CMD_MODAL);
};

// Prompt results: a value, or the keyword typed (kw), or nothing (Enter, kEnter) or cancel (kCancel).
struct Answer {
    enum Kind { kValue, kKeyword, kEnter, kCancel } kind = kCancel;
    AcGePoint3d point;
    double number = 0;
    std::wstring keyword;
    bool is(const wchar_t* kw) const { return kind == kKeyword && keyword == kw; }
};
Answer askPoint(const wchar_t* prompt, const wchar_t* keywords = L"", const AcGePoint3d* base = nullptr, int flags = 0);
Answer askDist(const wchar_t* prompt, const AcGePoint3d* base, const wchar_t* keywords = L"", int flags = 0);
Answer askAngle(const wchar_t* prompt, const AcGePoint3d* base, const wchar_t* keywords = L"", int flags = 0);
Answer askReal(const wchar_t* prompt, const wchar_t* keywords = L"", int flags = 0);
Answer askKeyword(const wchar_t* prompt, const wchar_t* keywords, int flags = 0);
std::optional<std::wstring> askString(const wchar_t* prompt, bool blanks);

// One entity picked at a prompt that also ends on Enter (the loops of TRIM, EXTEND and OFFSET):
// kMissed for a pick on empty space, which asks again.
enum class Pick { kPicked, kMissed, kEnter, kCancel, kKeyword };
Pick pickEntity(const wchar_t* prompt, AcDbObjectId& id, AcGePoint3d& at, const wchar_t* keywords = L"");

// Appends a new entity with the drawing's current properties to the current space and closes it;
// the null id (and the entity deleted) when that fails.
AcDbObjectId addToCurrentSpace(AcDbEntity* ent);
// Appends an entity that keeps its own properties (pieces of an explode or a split).
AcDbObjectId appendAsIs(AcDbEntity* ent);
// The objects a command works on: the pick-first set when there is one, else an interactive selection.
// Empty when cancelled or nothing was selected.
std::vector<AcDbObjectId> selectObjects(bool usePickFirst = true);
// Opens each for write, applies the transform and closes it (skipping what does not open).
void transformAll(const std::vector<AcDbObjectId>& ids, const AcGeMatrix3d& xform);
// Marks the running command failed (its reactors get commandFailed, the script stops).
void failCommand(const std::wstring& message);
std::wstring number(double value);

}  // namespace hosted
