#include "green/app/GreenCommands.h"

#include "green/commands/AreaStatistics.h"
#include "green/commands/Commands.h"
#include "green/commands/LeisurePaths.h"
#include "green/commands/SpeciesReplacement.h"
#include "green/commands/TreeShadows.h"
#include "green/commands/WaterEdges.h"
#include "green/ui/CpbzDlg.h"
#include "green/ui/SzParamDlg.h"
#include "green/ui/SzdyDlg.h"
#include "green/ui/SzsfDlg.h"
#include "green/ui/YxbsDlg.h"

#define CMD(name, handler)                                                                                             \
    {                                                                                                                  \
        _T(#name), _T("_") _T(#name), handler                                                                          \
    }

const GreenCommand kGreenCommands[44] = {
    CMD(K37_SZCS, cmdSpeciesLibrary),
    CMD(K37_SZZH, cmdConvertPlanTrees),
    CMD(K37_LHTJ, cmdGreenAreas),
    CMD(K37_ZQXL, cmdLeisurePath),
    CMD(K37_DXBS, cmdPathsFromCurves),
    CMD(LLTJ, cmdHedgeStatistics),
    CMD(K37_YXBS, cmdTreesAlongLine),
    CMD(K37_QYBS, cmdAreaTrees),
    CMD(K37_ZC, cmdBamboo),
    CMD(K37_FLOWER, cmdFlowers),
    CMD(K37_GM, cmdShrubs),
    CMD(K37_SL, cmdForests),
    CMD(K37_SYTC, cmdTreeShadows),
    CMD(K37_CLBZ, cmdChainTreeLabel),
    CMD(K37_DKBZ, cmdSingleTreeLabels),
    CMD(K37_SZBZ, cmdTreeLabels),
    CMD(K37_SZDY, cmdDefineSpecies),
    CMD(FWSS, cmdServiceFacilities),
    CMD(JWJD, cmdScenicFeatures),
    CMD(K37_PMS, cmdNamedPlanTrees),
    CMD(K37_SZTJ, cmdSpeciesTable),
    CMD(K37_TJL, cmdSteppedPath),
    CMD(K37_TBL, cmdSteppingPath),
    CMD(K37_SSL, cmdGravelPath),
    CMD(K37_DZCP, cmdLawnSymbols),
    CMD(K37_LLHZ, cmdHedges),
    CMD(SSCT, cmdPond),
    CMD(K37_SMBA, cmdRevetment),
    CMD(K37_ZYXL, cmdSmoothLeisurePath),
    CMD(K37_TCCP, cmdLawnLayout),
    CMD(K37_DXSF, cmdScaleTreesToDiameter),
    CMD(K37_DKSF, cmdScaleTreeDynamically),
    CMD(K37_SZSF, cmdScaleTrees),
    CMD(K37_SZTH, cmdReplaceSpecies),
    CMD(YLLMR, cmdNothing),
    CMD(YLLMC, cmdNothing),
    CMD(YLLMD, cmdNothing),
    CMD(YLLMS, cmdNothing),
    CMD(YLLHT, cmdNothing),
    CMD(YLPMCTK, cmdNothing),
    CMD(YLPMD, cmdNothing),
    CMD(YLPMSTK, cmdNothing),
    CMD(YLXPTK, cmdNothing),
    CMD(YLHTTK, cmdNothing),
};
