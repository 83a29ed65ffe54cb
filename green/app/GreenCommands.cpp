/*
 * Binds each command name the user can type to the function that runs it. The application object
 * hands the table to the plugin layer twice, at load to register the commands and at unload to
 * remove them, so both passes work from the same entries. No state is kept here: a command's
 * behaviour lives in its own function, and the entries differ only in name and function, since
 * they share one flag.
 */
#include "green/app/GreenCommands.h"

#include "green/commands/AreaStatistics.h"
#include "green/commands/Commands.h"
#include "green/commands/LeisurePaths.h"
#include "green/commands/SpeciesReplacement.h"
#include "green/commands/TreeShadows.h"
#include "green/commands/WaterEdges.h"
#include "green/ui/CpbzDlg.h"
#include "green/ui/SzParamDlg.h"
#include "green/ui/YxbsDlg.h"

// The bound is written out, so adding or removing a command means changing it too: a 45th entry
// would not compile, while a missing one would leave a zeroed entry at the end that is still part
// of the array. A const array at namespace scope is private to its file unless declared extern
// first, so the header must stay included above for the application object to link to it. The last
// ten names share one function, which keeps them registered as commands; the first 34 each have
// their own.
const plugin::Command kGreenCommands[44] = {
    PLUGIN_CMD(K37_SZCS, plugin::kTransparentPickset, cmdSpeciesLibrary),
    PLUGIN_CMD(K37_SZZH, plugin::kTransparentPickset, cmdConvertPlanTrees),
    PLUGIN_CMD(K37_LHTJ, plugin::kTransparentPickset, cmdGreenAreas),
    PLUGIN_CMD(K37_ZQXL, plugin::kTransparentPickset, cmdLeisurePath),
    PLUGIN_CMD(K37_DXBS, plugin::kTransparentPickset, cmdPathsFromCurves),
    PLUGIN_CMD(LLTJ, plugin::kTransparentPickset, cmdHedgeStatistics),
    PLUGIN_CMD(K37_YXBS, plugin::kTransparentPickset, cmdTreesAlongLine),
    PLUGIN_CMD(K37_QYBS, plugin::kTransparentPickset, cmdAreaTrees),
    PLUGIN_CMD(K37_ZC, plugin::kTransparentPickset, cmdBamboo),
    PLUGIN_CMD(K37_FLOWER, plugin::kTransparentPickset, cmdFlowers),
    PLUGIN_CMD(K37_GM, plugin::kTransparentPickset, cmdShrubs),
    PLUGIN_CMD(K37_SL, plugin::kTransparentPickset, cmdForests),
    PLUGIN_CMD(K37_SYTC, plugin::kTransparentPickset, cmdTreeShadows),
    PLUGIN_CMD(K37_CLBZ, plugin::kTransparentPickset, cmdChainTreeLabel),
    PLUGIN_CMD(K37_DKBZ, plugin::kTransparentPickset, cmdSingleTreeLabels),
    PLUGIN_CMD(K37_SZBZ, plugin::kTransparentPickset, cmdTreeLabels),
    PLUGIN_CMD(K37_SZDY, plugin::kTransparentPickset, cmdDefineSpecies),
    PLUGIN_CMD(FWSS, plugin::kTransparentPickset, cmdServiceFacilities),
    PLUGIN_CMD(JWJD, plugin::kTransparentPickset, cmdScenicFeatures),
    PLUGIN_CMD(K37_PMS, plugin::kTransparentPickset, cmdNamedPlanTrees),
    PLUGIN_CMD(K37_SZTJ, plugin::kTransparentPickset, cmdSpeciesTable),
    PLUGIN_CMD(K37_TJL, plugin::kTransparentPickset, cmdSteppedPath),
    PLUGIN_CMD(K37_TBL, plugin::kTransparentPickset, cmdSteppingPath),
    PLUGIN_CMD(K37_SSL, plugin::kTransparentPickset, cmdGravelPath),
    PLUGIN_CMD(K37_DZCP, plugin::kTransparentPickset, cmdLawnSymbols),
    PLUGIN_CMD(K37_LLHZ, plugin::kTransparentPickset, cmdHedges),
    PLUGIN_CMD(SSCT, plugin::kTransparentPickset, cmdPond),
    PLUGIN_CMD(K37_SMBA, plugin::kTransparentPickset, cmdRevetment),
    PLUGIN_CMD(K37_ZYXL, plugin::kTransparentPickset, cmdSmoothLeisurePath),
    PLUGIN_CMD(K37_TCCP, plugin::kTransparentPickset, cmdLawnLayout),
    PLUGIN_CMD(K37_DXSF, plugin::kTransparentPickset, cmdScaleTreesToDiameter),
    PLUGIN_CMD(K37_DKSF, plugin::kTransparentPickset, cmdScaleTreeDynamically),
    PLUGIN_CMD(K37_SZSF, plugin::kTransparentPickset, cmdScaleTrees),
    PLUGIN_CMD(K37_SZTH, plugin::kTransparentPickset, cmdReplaceSpecies),
    PLUGIN_CMD(YLLMR, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(YLLMC, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(YLLMD, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(YLLMS, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(YLLHT, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(YLPMCTK, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(YLPMD, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(YLPMSTK, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(YLXPTK, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(YLHTTK, plugin::kTransparentPickset, cmdNothing),
};
