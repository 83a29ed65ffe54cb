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
    {L"K37_DHWZ", cmdMaskedText},
    {L"K37_FJWZ", cmdSplitText},
    {L"K37_HBWZ", cmdMergeText},
    {L"K37_YXWZ", cmdTextAlongCurve},
    {L"K37_WZTH", cmdSwapText},
    {L"K37_CZTH", cmdFindReplace},
    {L"K37_TMBZ", cmdTitle},
    {L"K37_OBJEDIT", cmdObjectEdit},
    {L"K37_LXBZ", cmdChainDimension},
    {L"K37_CCXG", cmdDimensionEdit},
    {L"K37_BZSF", cmdDimensionScale},
    {L"K37_ccjd", cmdDimensionPrecision},
    {L"K37_WZGD", cmdDimensionTextHeight},
    {L"K37_CCSS", cmdDimensionTrim},
    {L"K37_wzfw", cmdDimensionTextReset},
    {L"K37_CCFZ", cmdDimensionFixedText},
    {L"K37_CCHB", cmdMergeDimensions},
    {L"K37_DKCC", cmdBreakDimensionChain},
    {L"K37_DSBZ", cmdDivisionText},
    {L"K37_DQCC", cmdAlignDimensionLines},
    {L"K37_DQYS", cmdAlignDimensionOrigins},
    {L"K37_DFQJ", cmdDivideDimension},
    {L"K37_LJCC", cmdJoinDimensions},
    {L"K37_ZBZ", cmdNorthArrow},
    {L"K37_FMG", cmdWindRose},
    {L"K37_SYT", cmdIndexSymbol},
    {L"K37_BLC", cmdScaleBar},
    {L"K37_YCBZ", cmdLeaderNote},
    {L"K37_ZFBZ", cmdConstructionNote},
    {L"K37_HDCZ", cmdSymmetryAxis},
    {L"K37_TKTH1", cmdBlockReplace},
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
