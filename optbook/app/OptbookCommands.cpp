/*
 * Binds the K37_ command names to their handlers in one table. The application object passes the
 * same table to registration at load and to removal at unload, so a row added here is covered by
 * both.
 */
#include "optbook/app/OptbookCommands.h"

#include "optbook/commands/Commands.h"

// The size is written here and in the header's extern declaration; both must change when a row is
// added, since a row beyond the declared size does not compile.
const plugin::Command kOptbookCommands[13] = {
    PLUGIN_CMD(K37_TCGL, plugin::kTransparentPickset, cmdManageLayers),
    PLUGIN_CMD(K37_TKHZ, plugin::kTransparentPickset, cmdDrawFrame),
    PLUGIN_CMD(K37_KJSZ, plugin::kTransparentPickset, cmdEditShortcutKeys),
    PLUGIN_CMD(K37_XTCS, plugin::kTransparentPickset, cmdEditSystemParameters),
    PLUGIN_CMD(K37_GHRUN, plugin::kTransparentPickset, cmdRunCompanionProgram),
    PLUGIN_CMD(K37_CTSZ, plugin::kTransparentPickset, cmdShowSheetCategories),
    PLUGIN_CMD(K37_TCSZ, plugin::kTransparentPickset, cmdSetLayers),
    PLUGIN_CMD(K37_DIMNUM, plugin::kTransparentPickset, cmdSetLabelDecimals),
    PLUGIN_CMD(K37_WZDX, plugin::kTransparentPickset, cmdSetTextHeight),
    PLUGIN_CMD(K37_HTBL, plugin::kTransparentPickset, cmdSetDrawingScale),
    PLUGIN_CMD(K37_COORDINATE, plugin::kTransparentPickset, cmdShowCoordinateRelation),
    PLUGIN_CMD(K37_WCSTOECS, plugin::kTransparentPickset, cmdWcsToEcs),
    PLUGIN_CMD(K37_ZBWG, plugin::kTransparentPickset, cmdDrawCoordinateGrid),
};
