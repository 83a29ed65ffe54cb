#pragma once
#include "sys/WinTypes.h"
// The command bodies of parcel that the command table names: parcels, their graph, labels and fills.

// draw, slt, pointslt, K37_ZBGL.
void cmdDrawParcel();
void cmdSelectParcel();
void cmdPointParcels();
void cmdTieLabels();

// K37_DKTC, K37_CZYS, K37_TCBJ, K37_TCZD.
void cmdFillParcels();
void cmdRestyleParcels();
void cmdHatchesToParcels();
void cmdFillsToBack();

// DKBZ, K37_GKXS, K37_TKSF, xgxz, K37_MJGX, zbgx, WZZBZ.
void cmdPlaceLabels();
void cmdChangeLabelStyle();
void cmdScaleLabels();
void cmdChangeLandUse();
void cmdUpdateAreas();
void cmdUpdateIndicatorTables();
void cmdCodeTextsToLabels();

// K37_DKSC.
void cmdShowPalette();

// DKXXCX, DKMJCX and msqh: nothing, by design.
inline void cmdNothing() {}

// K37_DKHB, K37_DKFG, K37_DELDK, SGLDKGX, DKBJ.
void cmdMergeParcels();
void cmdSplitParcels();
void cmdDeleteParcel();
void cmdRetraceParcel();
void cmdBoundaryLayer();

// K37_HHDM.
void cmdMixedUse();

// K37_YDHX, K37_JZHX, K37_FGZH, gfcx.
void cmdLandUseRedLine();
void cmdBuildingRedLine();
void cmdToDivisionLayer();
void cmdStandardsHelp();

// K37_FGFH. Its dialog drags with the symbol chooser's jig, which only the plug-in links: the plug-in hands
// the command's body over at load, and without it the command does nothing.
void PlaceDivisionSymbols();
void SetDivisionSymbolsBody(void (*body)());
void cmdDivisionSymbols();
