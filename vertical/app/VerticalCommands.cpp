/*
 * Binds command names to their handlers in one table, which the load and unload code passes to the
 * plugin helpers. Including its own header matters here: the extern declaration gives the const
 * array external linkage.
 */
#include "vertical/app/VerticalCommands.h"

#include "vertical/commands/Commands.h"
#include "vertical/ui/DrawPsgDlg.h"
#include "vertical/ui/DrawSyHdmDlg.h"
#include "vertical/ui/RoadPanels.h"
#include "vertical/ui/RoadZhDlg.h"

#define CMD(name, handler) PLUGIN_CMD(name, plugin::kTransparentPickset, handler)

// The size is repeated in the header and must change with it. Too few entries would leave zeroed
// ones at the end. Several names share a handler, such as K37_ZHSZ and RDZHSZ, so a change to
// cmdChainageSettings affects both.
const plugin::Command kVerticalCommands[29] = {
    CMD(DPBG, cmdGradeElevationsOnLayer),
    CMD(K37_TJXT, cmdStepDetails),
    CMD(K37_TJDQ, cmdStepWallDetails),
    CMD(K37_DGGZ, cmdTrenchDetails),
    CMD(K37_DLXT, cmdRoadDetails),
    CMD(K37_LGZF, cmdRoadJointDetails),
    CMD(K37_LBGZ, cmdRoadEdgeDetails),
    CMD(K37_PDXT, cmdRampDetails),
    CMD(K37_HCHT, cmdPlanterDetails),
    CMD(K37_HP, cmdSlopeTeethOnLayer),
    CMD(DBPS, cmdDrainageArrowsOnLayer),
    CMD(K37_SXFH, cmdVerticalSymbols),
    CMD(K37_DRAWPSG, cmdDrainageDitchesOnLayer),
    CMD(K37_PSGBZ, cmdDitchBottomLabelsOnLayer),
    CMD(K37_PSGPDBZ, cmdDitchSlopeLabelsOnLayer),
    CMD(K37_SNBG, cmdIndoorElevations),
    CMD(NUMTOBG, cmdNumbersToElevations),
    CMD(K37_ZDBZZH, cmdChainageLabelsAlong),
    CMD(RDZHDY, cmdDefineChainage),
    CMD(K37_SRBZZH, cmdChainageLabelsTyped),
    CMD(K37_ZHSZ, cmdChainageSettings),
    CMD(K37_DQBZZH, cmdChainageLabelsPicked),
    CMD(ROADBZ, cmdRoadLabelPanel),
    CMD(ROADSX, cmdRoadDesignPanel),
    CMD(RDSYHDM, cmdSchematicSections),
    CMD(RDZHSZ, cmdChainageSettings),
    CMD(RDZDZH, cmdChainageLabelsAlong),
    CMD(RDSRZH, cmdChainageLabelsTyped),
    CMD(RDPTZH, cmdChainageLabelsPicked),
};
