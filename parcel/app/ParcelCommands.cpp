/*
 * Binds parcel's command names to the functions that run them, in one table that both registering
 * and removing read, so an entry added or dropped there counts at load and unload alike. DKXXCX,
 * DKMJCX and msqh run the empty cmdNothing: the host knows the names, but they have no effect.
 * K37_FGFH depends on a body that the load step hands over separately. The length 41 stands here
 * and in the header, and both must change with the entries: too small a number does not compile,
 * and too large a one leaves zeroed entries at the end.
 */
#include "parcel/app/ParcelCommands.h"

#include "parcel/commands/Commands.h"
#include "parcel/commands/ConvertCommands.h"
#include "parcel/commands/ExchangeCommands.h"
#include "parcel/commands/RenumberCommands.h"
#include "parcel/commands/SettingsCommands.h"
#include "parcel/commands/TableCommands.h"

// One entry a line, in the module's order.
const plugin::Command kParcelCommands[41] = {
    PLUGIN_CMD(DKBJ, plugin::kTransparentPickset, cmdBoundaryLayer),
    PLUGIN_CMD(K37_DKTC, plugin::kTransparentPickset, cmdFillParcels),
    PLUGIN_CMD(K37_FGFH, plugin::kTransparentPickset, cmdDivisionSymbols),
    PLUGIN_CMD(DKXXCX, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(DKMJCX, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(K37_ZBTJ, plugin::kTransparentPickset, cmdStatisticsTable),
    PLUGIN_CMD(K37_TLZB, plugin::kTransparentPickset, cmdLegendTable),
    PLUGIN_CMD(K37_MJGX, plugin::kTransparentPickset, cmdUpdateAreas),
    PLUGIN_CMD(K37_DKHB, plugin::kTransparentPickset, cmdMergeParcels),
    PLUGIN_CMD(DKBZ, plugin::kTransparentPickset, cmdPlaceLabels),
    PLUGIN_CMD(K37_BMCP, plugin::kTransparentPickset, cmdRenumberLabels),
    PLUGIN_CMD(K37_TKSF, plugin::kTransparentPickset, cmdScaleLabels),
    PLUGIN_CMD(K37_ZBDL, plugin::kTransparentPickset, cmdImportIndicators),
    PLUGIN_CMD(K37_ZBDC, plugin::kTransparentPickset, cmdExportIndicators),
    PLUGIN_CMD(WZZBZ, plugin::kTransparentPickset, cmdCodeTextsToLabels),
    PLUGIN_CMD(SGLDKGX, plugin::kTransparentPickset, cmdRetraceParcel),
    PLUGIN_CMD(K37_ZBGL, plugin::kTransparentPickset, cmdTieLabels),
    PLUGIN_CMD(K37_GKXS, plugin::kTransparentPickset, cmdChangeLabelStyle),
    PLUGIN_CMD(SETDEF, plugin::kTransparentPickset, cmdIndicatorDefaults),
    PLUGIN_CMD(K37_DKCS, plugin::kTransparentPickset, cmdParcelSettings),
    PLUGIN_CMD(msqh, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(K37_DKSC, plugin::kTransparentPickset, cmdShowPalette),
    PLUGIN_CMD(zbgx, plugin::kTransparentPickset, cmdUpdateIndicatorTables),
    PLUGIN_CMD(sxsz, plugin::kTransparentPickset, cmdAttributeSettings),
    PLUGIN_CMD(K37_YDHX, plugin::kTransparentPickset, cmdLandUseRedLine),
    PLUGIN_CMD(gfcx, plugin::kTransparentPickset, cmdStandardsHelp),
    PLUGIN_CMD(K37_JZHX, plugin::kTransparentPickset, cmdBuildingRedLine),
    PLUGIN_CMD(K37_TCZD, plugin::kTransparentPickset, cmdFillsToBack),
    PLUGIN_CMD(K37_DKFG, plugin::kTransparentPickset, cmdSplitParcels),
    PLUGIN_CMD(pointslt, plugin::kTransparentPickset, cmdPointParcels),
    PLUGIN_CMD(slt, plugin::kTransparentPickset, cmdSelectParcel),
    PLUGIN_CMD(draw, plugin::kTransparentPickset, cmdDrawParcel),
    PLUGIN_CMD(K37_TCBJ, plugin::kTransparentPickset, cmdHatchesToParcels),
    PLUGIN_CMD(K37_SXZH, plugin::kTransparentPickset, cmdConvertLabels),
    PLUGIN_CMD(K37_SXBJ, plugin::kTransparentPickset, cmdBatchAttributeEdit),
    PLUGIN_CMD(xgxz, plugin::kTransparentPickset, cmdChangeLandUse),
    PLUGIN_CMD(K37_HHDM, plugin::kTransparentPickset, cmdMixedUse),
    PLUGIN_CMD(K37_CZYS, plugin::kTransparentPickset, cmdRestyleParcels),
    PLUGIN_CMD(K37_DELDK, plugin::kTransparentPickset, cmdDeleteParcel),
    PLUGIN_CMD(K37_PHB, plugin::kTransparentPickset, cmdBalanceTable),
    PLUGIN_CMD(K37_FGZH, plugin::kTransparentPickset, cmdToDivisionLayer),
};

// The load step calls this before it looks for base.arx, so it runs even on a load that is then
// refused. The instance is the module's own handle, passed on with the table.
void RegisterParcelCommands(HINSTANCE instance)
{
    // Group and table must be the same ones that RemoveParcelCommands passes. If they differed,
    // commands could stay registered after unloading and point at functions that are gone. No
    // count is passed, so the length comes from the array's declared size.
    plugin::RegisterCommands(PARCEL_COMMAND_GROUP, kParcelCommands, instance);
}

// The group is shared with the other plug-ins, so only parcel's own commands go.
void RemoveParcelCommands() { plugin::RemoveCommands(PARCEL_COMMAND_GROUP, kParcelCommands); }
