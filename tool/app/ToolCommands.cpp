#include "app/ToolCommands.h"

#include "commands/LeaderCommand.h"
#include "commands/MaskedTextCommand.h"
#include "commands/NoteCommands.h"
#include "commands/ObjectEditCommand.h"
#include "commands/SymmetryAxisCommand.h"
#include "commands/TitleCommand.h"
#include "sys/CString.h"

namespace {

const ACHAR* const kGroup = L"ASDKKESTRA";

struct ToolCommand {
    const ACHAR* localName;
    AcRxFunctionPtr handler;
};

// The annotation and drawing-tool commands as they are built; each calls its function without arguments.
const ToolCommand kCommands[] = {
    {L"K37_DHWZ", MaskedTextCommand},       {L"K37_TMBZ", TitleCommand},
    {L"K37_OBJEDIT", ObjectEditCommand},    {L"K37_YCBZ", LeaderNoteCommand},
    {L"K37_ZFBZ", ConstructionNoteCommand}, {L"K37_HDCZ", SymmetryAxisCommand},
};

}  // namespace

void RegisterToolCommands(HINSTANCE moduleInstance)
{
    for (const ToolCommand& command : kCommands) {
        const CString global = CString(L"_") + command.localName;
        acedRegCmds->addCommand(kGroup, global, command.localName, ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET,
                                command.handler, nullptr, -1, moduleInstance);
    }
}

void RemoveToolCommands()
{
    for (const ToolCommand& command : kCommands) acedRegCmds->removeCmd(kGroup, CString(L"_") + command.localName);
}
