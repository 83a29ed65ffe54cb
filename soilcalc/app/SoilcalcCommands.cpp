/*
 * Binds each of the 50 command names to the handler function that carries it out, as one constant
 * array. The array does no work and holds no state of its own: at load the module's entry code
 * hands it to plugin::RegisterCommands, at unload to plugin::RemoveCommands, and between the two
 * the host calls the handlers by name. Every row carries the same flag set, so the rows differ
 * just in name and handler. The handlers are declared in the included headers, so a new row needs
 * its handler declared in one of them.
 */
#include "soilcalc/app/SoilcalcCommands.h"

#include "soilcalc/commands/Allocation.h"
#include "soilcalc/commands/Commands.h"
#include "soilcalc/commands/CornerLabels.h"
#include "soilcalc/commands/EarthworkTables.h"
#include "soilcalc/commands/PlaneOptimisation.h"
#include "soilcalc/commands/SectionResults.h"
#include "soilcalc/commands/SectionWorkbook.h"
#include "soilcalc/commands/Sections.h"
#include "soilcalc/commands/Slopes.h"
#include "soilcalc/commands/SurfaceCommands.h"
#include "soilcalc/commands/Terraces.h"
#include "soilcalc/commands/VolumeLabels.h"
#include "soilcalc/ui/BgDyDlg.h"
#include "soilcalc/ui/CleanDlg.h"
#include "soilcalc/ui/EyeDlg.h"
#include "soilcalc/ui/TfCltDlg.h"
#include "soilcalc/ui/TfszDlg.h"

// The bound 50 stands here and in the extern declaration, and both must change with the rows: a
// 51st row under a bound of 50 does not compile, while a missing one compiles and leaves a zeroed
// entry at the end that is still handed to registration. The extern declaration in the header also
// gives this const array external linkage; without it a const at namespace scope stays private to
// its source file and the entry code would not link. Names are case-sensitive text here, and two
// rows, K37_tfqy and K37_wgqm, are written in lower case.
const plugin::Command kSoilcalcCommands[50] = {
    PLUGIN_CMD(K37_DRAWTFBJ, plugin::kTransparentPickset, cmdDrawRegionBoundary),
    PLUGIN_CMD(K37_DRAWDTQ, plugin::kTransparentPickset, cmdDrawRetainingWall),
    PLUGIN_CMD(K37_DRAWTFWG, plugin::kTransparentPickset, cmdDrawSquareGrid),
    PLUGIN_CMD(K37_TESTTFWG, plugin::kTransparentPickset, cmdTestCell),
    PLUGIN_CMD(K37_TESTCREATESJX, plugin::kTransparentPickset, cmdTestTriangles),
    PLUGIN_CMD(K37_tfqy, plugin::kTransparentPickset, cmdDefineRegion),
    PLUGIN_CMD(K37_MENDTFBZ, plugin::kTransparentPickset, cmdMendVolumeLabels),
    PLUGIN_CMD(K37_WGCL, plugin::kTransparentPickset, cmdProcessGrid),
    PLUGIN_CMD(K37_JDBG, plugin::kTransparentPickset, cmdLabelCornerElevations),
    PLUGIN_CMD(K37_TFJS, plugin::kTransparentPickset, cmdCalculateEarthwork),
    PLUGIN_CMD(K37_TFBZ, plugin::kTransparentPickset, cmdVolumeLabels),
    PLUGIN_CMD(K37_TFTJ, plugin::kTransparentPickset, cmdStripTable),
    PLUGIN_CMD(K37_TESTSJXJ, plugin::kTransparentPickset, cmdTestCellTriangles),
    PLUGIN_CMD(K37_SDZH, plugin::kTransparentPickset, cmdSwitchView),
    PLUGIN_CMD(K37_wgqm, plugin::kTransparentPickset, cmdGridSurface),
    PLUGIN_CMD(K37_TFPM, plugin::kTransparentPickset, cmdGroundProfile),
    PLUGIN_CMD(K37_TMQC, plugin::kTransparentPickset, cmdCleanDrawing),
    PLUGIN_CMD(K37_MENDBGBZ, plugin::kTransparentPickset, cmdMendCornerLabels),
    PLUGIN_CMD(K37_MENDQUHEIGHT, plugin::kTransparentPickset, cmdRescaleSurface),
    PLUGIN_CMD(K37_BGJS, plugin::kTransparentPickset, cmdDefineElevations),
    PLUGIN_CMD(K37_BPJS, plugin::kTransparentPickset, cmdSlopes),
    PLUGIN_CMD(K37_TFYH, plugin::kTransparentPickset, cmdOptimisePlane),
    PLUGIN_CMD(K37_QYYD, plugin::kTransparentPickset, cmdMoveRegion),
    PLUGIN_CMD(K37_TTBJ, plugin::kTransparentPickset, cmdTerraceBoundary),
    PLUGIN_CMD(K37_TTTFJS, plugin::kTransparentPickset, cmdTerraceVolumes),
    PLUGIN_CMD(K37_TFSZ, plugin::kTransparentPickset, cmdSoilSettings),
    PLUGIN_CMD(K37_TFHJ, plugin::kTransparentPickset, cmdSummaryTable),
    PLUGIN_CMD(K37_TXQL, plugin::kTransparentPickset, cmdShowAllocationLayers),
    PLUGIN_CMD(K37_JXD, plugin::kTransparentPickset, cmdExtremePoints),
    PLUGIN_CMD(K37_TPQY, plugin::kTransparentPickset, cmdAllocationRegions),
    PLUGIN_CMD(K37_QYBZ, plugin::kTransparentPickset, cmdLabelAllocation),
    PLUGIN_CMD(K37_BZGX, plugin::kTransparentPickset, cmdRefreshAllocation),
    PLUGIN_CMD(K37_TFTP, plugin::kTransparentPickset, cmdAllocationArrows),
    PLUGIN_CMD(K37_BDMX, plugin::kTransparentPickset, cmdLaySections),
    PLUGIN_CMD(K37_HDMT, plugin::kTransparentPickset, cmdSectionDrawings),
    PLUGIN_CMD(K37_DMTF, plugin::kTransparentPickset, cmdSectionTable),
    PLUGIN_CMD(K37_DMDC, plugin::kTransparentPickset, cmdExportSections),
    PLUGIN_CMD(K37_DMDL, plugin::kTransparentPickset, cmdImportSections),
    PLUGIN_CMD(K37_TJDM, plugin::kTransparentPickset, cmdAddSection),
    PLUGIN_CMD(K37_DMCP, plugin::kTransparentPickset, cmdRenumberSections),
    PLUGIN_CMD(K37_TFWG, plugin::kTransparentPickset, cmdPolygonGrid),
    PLUGIN_CMD(K37_WGWK, plugin::kTransparentPickset, cmdCutHole),
    PLUGIN_CMD(K37_DKTJ, plugin::kTransparentPickset, cmdScarpBoundary),
    PLUGIN_CMD(K37_WGCX, plugin::kTransparentPickset, cmdQueryCell),
    PLUGIN_CMD(K37_WGHB, plugin::kTransparentPickset, cmdMergeCells),
    PLUGIN_CMD(K37_JDCX, plugin::kTransparentPickset, cmdQueryCorner),
    PLUGIN_CMD(K37_HBH, plugin::kTransparentPickset, cmdMergeRows),
    PLUGIN_CMD(K37_HBL, plugin::kTransparentPickset, cmdMergeColumns),
    PLUGIN_CMD(K37_XGBG, plugin::kTransparentPickset, cmdEditCornerElevations),
    PLUGIN_CMD(K37_TZZG, plugin::kTransparentPickset, cmdSetCornerTextHeight),
};
