#include "tool/app/ToolCommands.h"

#include "tool/commands/BlockReplaceCommand.h"
#include "tool/commands/ChainDimensionCommand.h"
#include "tool/commands/DimensionEditCommands.h"
#include "tool/commands/DimensionRestructure.h"
#include "tool/commands/FindReplaceCommand.h"
#include "tool/commands/LeaderCommand.h"
#include "tool/commands/MapSymbolCommands.h"
#include "tool/commands/MaskedTextCommand.h"
#include "tool/commands/NoteCommands.h"
#include "tool/commands/ObjectEditCommand.h"
#include "tool/commands/SymmetryAxisCommand.h"
#include "tool/commands/TextCommands.h"
#include "tool/commands/TitleCommand.h"
#include "sys/CString.h"

namespace {

const ACHAR* const kGroup = L"ASDKKESTRA";

struct ToolCommand {
    const ACHAR* localName;
    AcRxFunctionPtr handler;
};

// The annotation and drawing-tool commands as they are built; each calls its function without arguments.
const ToolCommand kCommands[] = {
    {L"K37_DHWZ", MaskedTextCommand},
    {L"K37_FJWZ", SplitTextCommand},
    {L"K37_HBWZ", MergeTextCommand},
    {L"K37_YXWZ", TextAlongCurveCommand},
    {L"K37_WZTH", SwapTextCommand},
    {L"K37_CZTH", FindReplaceCommand},
    {L"K37_TMBZ", TitleCommand},
    {L"K37_OBJEDIT", ObjectEditCommand},
    {L"K37_LXBZ", ChainDimensionCommand},
    {L"K37_CCXG", DimensionEditCommand},
    {L"K37_BZSF", DimensionScaleCommand},
    {L"K37_ccjd", DimensionPrecisionCommand},
    {L"K37_WZGD", DimensionTextHeightCommand},
    {L"K37_CCSS", DimensionTrimCommand},
    {L"K37_wzfw", DimensionTextResetCommand},
    {L"K37_CCFZ", DimensionFixedTextCommand},
    {L"K37_CCHB", MergeDimensionsCommand},
    {L"K37_DKCC", BreakDimensionChainCommand},
    {L"K37_DSBZ", DivisionTextCommand},
    {L"K37_DQCC", AlignDimensionLinesCommand},
    {L"K37_DQYS", AlignDimensionOriginsCommand},
    {L"K37_DFQJ", DivideDimensionCommand},
    {L"K37_LJCC", JoinDimensionsCommand},
    {L"K37_ZBZ", NorthArrowCommand},
    {L"K37_FMG", WindRoseCommand},
    {L"K37_SYT", IndexSymbolCommand},
    {L"K37_BLC", ScaleBarCommand},
    {L"K37_YCBZ", LeaderNoteCommand},
    {L"K37_ZFBZ", ConstructionNoteCommand},
    {L"K37_HDCZ", SymmetryAxisCommand},
    {L"K37_TKTH1", BlockReplaceCommand},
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
