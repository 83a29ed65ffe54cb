/*
 * Holds the table that ties command names to their functions, and registers or removes it as a
 * whole. Both functions use the same group and the same table, so adding or dropping a row changes
 * load and unload together. The command functions come from the headers included here, so a new
 * command needs its header as well as its row.
 */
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

namespace {

// Registration and removal both find the commands through this group name, so it must be the same
// for the two calls. The host matches command names without regard to case: K37_ccjd and K37_wzfw
// are typed like the capitalised ones, and two rows must not differ in case alone.
const ACHAR* const kGroup = L"ASDKKESTRA";

// The annotation and drawing-tool commands as they are built; each calls its function without arguments.
const plugin::Command kCommands[] = {
    PLUGIN_CMD(K37_DHWZ, plugin::kTransparentPickset, cmdMaskedText),
    PLUGIN_CMD(K37_FJWZ, plugin::kTransparentPickset, cmdSplitText),
    PLUGIN_CMD(K37_HBWZ, plugin::kTransparentPickset, cmdMergeText),
    PLUGIN_CMD(K37_YXWZ, plugin::kTransparentPickset, cmdTextAlongCurve),
    PLUGIN_CMD(K37_WZTH, plugin::kTransparentPickset, cmdSwapText),
    PLUGIN_CMD(K37_CZTH, plugin::kTransparentPickset, cmdFindReplace),
    PLUGIN_CMD(K37_TMBZ, plugin::kTransparentPickset, cmdTitle),
    PLUGIN_CMD(K37_OBJEDIT, plugin::kTransparentPickset, cmdObjectEdit),
    PLUGIN_CMD(K37_LXBZ, plugin::kTransparentPickset, cmdChainDimension),
    PLUGIN_CMD(K37_CCXG, plugin::kTransparentPickset, cmdDimensionEdit),
    PLUGIN_CMD(K37_BZSF, plugin::kTransparentPickset, cmdDimensionScale),
    PLUGIN_CMD(K37_ccjd, plugin::kTransparentPickset, cmdDimensionPrecision),
    PLUGIN_CMD(K37_WZGD, plugin::kTransparentPickset, cmdDimensionTextHeight),
    PLUGIN_CMD(K37_CCSS, plugin::kTransparentPickset, cmdDimensionTrim),
    PLUGIN_CMD(K37_wzfw, plugin::kTransparentPickset, cmdDimensionTextReset),
    PLUGIN_CMD(K37_CCFZ, plugin::kTransparentPickset, cmdDimensionFixedText),
    PLUGIN_CMD(K37_CCHB, plugin::kTransparentPickset, cmdMergeDimensions),
    PLUGIN_CMD(K37_DKCC, plugin::kTransparentPickset, cmdBreakDimensionChain),
    PLUGIN_CMD(K37_DSBZ, plugin::kTransparentPickset, cmdDivisionText),
    PLUGIN_CMD(K37_DQCC, plugin::kTransparentPickset, cmdAlignDimensionLines),
    PLUGIN_CMD(K37_DQYS, plugin::kTransparentPickset, cmdAlignDimensionOrigins),
    PLUGIN_CMD(K37_DFQJ, plugin::kTransparentPickset, cmdDivideDimension),
    PLUGIN_CMD(K37_LJCC, plugin::kTransparentPickset, cmdJoinDimensions),
    PLUGIN_CMD(K37_ZBZ, plugin::kTransparentPickset, cmdNorthArrow),
    PLUGIN_CMD(K37_FMG, plugin::kTransparentPickset, cmdWindRose),
    PLUGIN_CMD(K37_SYT, plugin::kTransparentPickset, cmdIndexSymbol),
    PLUGIN_CMD(K37_BLC, plugin::kTransparentPickset, cmdScaleBar),
    PLUGIN_CMD(K37_YCBZ, plugin::kTransparentPickset, cmdLeaderNote),
    PLUGIN_CMD(K37_ZFBZ, plugin::kTransparentPickset, cmdConstructionNote),
    PLUGIN_CMD(K37_HDCZ, plugin::kTransparentPickset, cmdSymmetryAxis),
    PLUGIN_CMD(K37_TKTH1, plugin::kTransparentPickset, cmdBlockReplace),
};

}  // namespace

// The table and its strings last as long as the module is loaded, so what is registered from them
// stays valid until RemoveToolCommands has run.
void RegisterToolCommands(HINSTANCE moduleInstance) { plugin::RegisterCommands(kGroup, kCommands, moduleInstance); }

// This has to run while the module is still loaded; a command left behind would call a function
// that is gone. It works from the constant table and needs no state kept from registration.
void RemoveToolCommands() { plugin::RemoveCommands(kGroup, kCommands); }
