/*
 * Binds four command names to their handler functions; BaseApp.cpp passes this one table to both
 * registration and removal, so the two match.
 */
#include "base/app/BaseCommands.h"

#include "base/commands/AnalysisLineCommands.h"
#include "base/commands/MenuCommands.h"

const plugin::Command kBaseCommands[4] = {
    PLUGIN_CMD(showmenu, plugin::kTransparentPickset, cmdShowMenu),
    PLUGIN_CMD(drag, plugin::kTransparentPickset, cmdDrag),
    PLUGIN_CMD(K37_FXX, plugin::kTransparentPickset, cmdDrawAnalysisLines),
    PLUGIN_CMD(K37_SLTFXX, plugin::kTransparentPickset, cmdLoadAnalysisLineParameters),
};
