#include "soilcalc/app/SoilcalcCommands.h"

#include "soilcalc/commands/Allocation.h"
#include "soilcalc/commands/Commands.h"
#include "soilcalc/commands/CornerLabels.h"
#include "soilcalc/commands/EarthworkTables.h"
#include "soilcalc/commands/SurfaceCommands.h"
#include "soilcalc/commands/PlaneOptimisation.h"
#include "soilcalc/commands/SectionResults.h"
#include "soilcalc/commands/SectionWorkbook.h"
#include "soilcalc/commands/Sections.h"
#include "soilcalc/commands/Slopes.h"
#include "soilcalc/commands/Terraces.h"
#include "soilcalc/commands/VolumeLabels.h"
#include "soilcalc/ui/BgDyDlg.h"
#include "soilcalc/ui/CleanDlg.h"
#include "soilcalc/ui/EyeDlg.h"
#include "soilcalc/ui/TfCltDlg.h"
#include "soilcalc/ui/TfszDlg.h"

#define CMD(name, handler)                                                                                             \
    {                                                                                                                  \
        _T(#name), _T("_") _T(#name), handler                                                                          \
    }

const SoilcalcCommand kSoilcalcCommands[50] = {
    CMD(K37_DRAWTFBJ, cmdDrawRegionBoundary),
    CMD(K37_DRAWDTQ, cmdDrawRetainingWall),
    CMD(K37_DRAWTFWG, cmdDrawSquareGrid),
    CMD(K37_TESTTFWG, cmdTestCell),
    CMD(K37_TESTCREATESJX, cmdTestTriangles),
    CMD(K37_tfqy, cmdDefineRegion),
    CMD(K37_MENDTFBZ, cmdMendVolumeLabels),
    CMD(K37_WGCL, cmdProcessGrid),
    CMD(K37_JDBG, cmdLabelCornerElevations),
    CMD(K37_TFJS, cmdCalculateEarthwork),
    CMD(K37_TFBZ, cmdVolumeLabels),
    CMD(K37_TFTJ, cmdStripTable),
    CMD(K37_TESTSJXJ, cmdTestCellTriangles),
    CMD(K37_SDZH, cmdSwitchView),
    CMD(K37_wgqm, cmdGridSurface),
    CMD(K37_TFPM, cmdGroundProfile),
    CMD(K37_TMQC, cmdCleanDrawing),
    CMD(K37_MENDBGBZ, cmdMendCornerLabels),
    CMD(K37_MENDQUHEIGHT, cmdRescaleSurface),
    CMD(K37_BGJS, cmdDefineElevations),
    CMD(K37_BPJS, cmdSlopes),
    CMD(K37_TFYH, cmdOptimisePlane),
    CMD(K37_QYYD, cmdMoveRegion),
    CMD(K37_TTBJ, cmdTerraceBoundary),
    CMD(K37_TTTFJS, cmdTerraceVolumes),
    CMD(K37_TFSZ, cmdSoilSettings),
    CMD(K37_TFHJ, cmdSummaryTable),
    CMD(K37_TXQL, cmdShowAllocationLayers),
    CMD(K37_JXD, cmdExtremePoints),
    CMD(K37_TPQY, cmdAllocationRegions),
    CMD(K37_QYBZ, cmdLabelAllocation),
    CMD(K37_BZGX, cmdRefreshAllocation),
    CMD(K37_TFTP, cmdAllocationArrows),
    CMD(K37_BDMX, cmdLaySections),
    CMD(K37_HDMT, cmdSectionDrawings),
    CMD(K37_DMTF, cmdSectionTable),
    CMD(K37_DMDC, cmdExportSections),
    CMD(K37_DMDL, cmdImportSections),
    CMD(K37_TJDM, cmdAddSection),
    CMD(K37_DMCP, cmdRenumberSections),
    CMD(K37_TFWG, cmdPolygonGrid),
    CMD(K37_WGWK, cmdCutHole),
    CMD(K37_DKTJ, cmdScarpBoundary),
    CMD(K37_WGCX, cmdQueryCell),
    CMD(K37_WGHB, cmdMergeCells),
    CMD(K37_JDCX, cmdQueryCorner),
    CMD(K37_HBH, cmdMergeRows),
    CMD(K37_HBL, cmdMergeColumns),
    CMD(K37_XGBG, cmdEditCornerElevations),
    CMD(K37_TZZG, cmdSetCornerTextHeight),
};
