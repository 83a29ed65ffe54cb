#include "parcel/app/ParcelCommands.h"

#include "parcel/commands/Commands.h"
#include "parcel/commands/ConvertCommands.h"
#include "parcel/commands/ExchangeCommands.h"
#include "parcel/commands/RenumberCommands.h"
#include "parcel/commands/SettingsCommands.h"
#include "parcel/commands/TableCommands.h"

#define CMD(name, handler)                                                                                             \
    {                                                                                                                  \
        _T(#name), _T("_") _T(#name), handler                                                                          \
    }

// One entry a line, in the module's order.
const ParcelCommand kParcelCommands[41] = {
    CMD(DKBJ, cmdBoundaryLayer),
    CMD(K37_DKTC, cmdFillParcels),
    CMD(K37_FGFH, cmdDivisionSymbols),
    CMD(DKXXCX, cmdDoNothing),
    CMD(DKMJCX, cmdDoNothing),
    CMD(K37_ZBTJ, cmdStatisticsTable),
    CMD(K37_TLZB, cmdLegendTable),
    CMD(K37_MJGX, cmdUpdateAreas),
    CMD(K37_DKHB, cmdMergeParcels),
    CMD(DKBZ, cmdPlaceLabels),
    CMD(K37_BMCP, cmdRenumberLabels),
    CMD(K37_TKSF, cmdScaleLabels),
    CMD(K37_ZBDL, cmdImportIndicators),
    CMD(K37_ZBDC, cmdExportIndicators),
    CMD(WZZBZ, cmdCodeTextsToLabels),
    CMD(SGLDKGX, cmdRetraceParcel),
    CMD(K37_ZBGL, cmdTieLabels),
    CMD(K37_GKXS, cmdChangeLabelStyle),
    CMD(SETDEF, cmdIndicatorDefaults),
    CMD(K37_DKCS, cmdParcelSettings),
    CMD(msqh, cmdDoNothing),
    CMD(K37_DKSC, cmdShowPalette),
    CMD(zbgx, cmdUpdateIndicatorTables),
    CMD(sxsz, cmdAttributeSettings),
    CMD(K37_YDHX, cmdLandUseRedLine),
    CMD(gfcx, cmdStandardsHelp),
    CMD(K37_JZHX, cmdBuildingRedLine),
    CMD(K37_TCZD, cmdFillsToBack),
    CMD(K37_DKFG, cmdSplitParcels),
    CMD(pointslt, cmdPointParcels),
    CMD(slt, cmdSelectParcel),
    CMD(draw, cmdDrawParcel),
    CMD(K37_TCBJ, cmdHatchesToParcels),
    CMD(K37_SXZH, cmdConvertLabels),
    CMD(K37_SXBJ, cmdBatchAttributeEdit),
    CMD(xgxz, cmdChangeLandUse),
    CMD(K37_HHDM, cmdMixedUse),
    CMD(K37_CZYS, cmdRestyleParcels),
    CMD(K37_DELDK, cmdDeleteParcel),
    CMD(K37_PHB, cmdBalanceTable),
    CMD(K37_FGZH, cmdToDivisionLayer),
};

void RegisterParcelCommands(HINSTANCE instance)
{
    for (const ParcelCommand& command : kParcelCommands)
        acedRegCmds->addCommand(PARCEL_COMMAND_GROUP, command.globalName, command.localName,
                                ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, command.handler, nullptr, -1, instance);
}

void RemoveParcelCommands()
{
    // The group is shared with the other plug-ins, so only parcel's own commands go.
    for (const ParcelCommand& command : kParcelCommands)
        acedRegCmds->removeCmd(PARCEL_COMMAND_GROUP, command.globalName);
}
