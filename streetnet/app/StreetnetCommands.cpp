/*
 * Lists streetnet's commands as one constant table that ties a local name and its flags to the
 * function that runs for it. The functions come from the included headers, so a new command needs
 * its header here as well as its row. The table holds no state; whatever a command remembers
 * between runs lives beside its handler.
 */
#include "streetnet/app/StreetnetCommands.h"

#include "streetnet/commands/BusBays.h"
#include "streetnet/commands/CoordLabels.h"
#include "streetnet/commands/GenerateRoads.h"
#include "streetnet/commands/Grading.h"
#include "streetnet/commands/RoadDisplay.h"
#include "streetnet/commands/RoadDimensions.h"
#include "streetnet/commands/RoadExplosion.h"
#include "streetnet/commands/RoadJunctions.h"
#include "streetnet/commands/RoadNames.h"
#include "streetnet/commands/RoadPathEdits.h"
#include "streetnet/commands/RoadSections.h"
#include "streetnet/commands/RoadStatistics.h"
#include "streetnet/commands/RoadTrees.h"
#include "streetnet/commands/SectionSymbols.h"
#include "streetnet/ui/CrossRadiusDlg.h"

// The include of the header gives this const array external linkage; without that earlier extern
// declaration it would be private to this translation unit and other code could not link to it.
// The bound 40 stands in both places and has to change together with the rows: a 41st row does not
// compile, while a removed row still compiles and leaves a value-initialized entry at the end.
// K37_TJJD and K37_SCJD carry flags 6, the other 38 rows 3.
const plugin::Command kStreetnetCommands[40] = {
    PLUGIN_CMD(K37_DLSC, 3, cmdGenerateRoads),
    PLUGIN_CMD(K37_XGBJ, 3, cmdModifyCornerRadius),
    PLUGIN_CMD(K37_YQHZ, 3, cmdConvertCornerShape),
    PLUGIN_CMD(K37_HZCG, 3, cmdDrawBusBay),
    PLUGIN_CMD(K37_DLXS, 3, cmdRoadDisplayControl),
    PLUGIN_CMD(K37_DLMC, 3, cmdPlotRoadNames),
    PLUGIN_CMD(K37_DLMJ, 3, cmdRoadAreaStatistics),
    PLUGIN_CMD(K37_BJC, 3, cmdCornerJunction),
    PLUGIN_CMD(K37_SZJC, 3, cmdCrossJunction),
    PLUGIN_CMD(K37_DYJ, 3, cmdStraightJunction),
    PLUGIN_CMD(K37_YLBS, 3, cmdTreesAlongRoads),
    PLUGIN_CMD(K37_ZBBZ, 3, cmdLabelRoadCoordinates),
    PLUGIN_CMD(K37_BJBZ, 3, cmdDimRoadCornerRadii),
    PLUGIN_CMD(K37_LKBZ, 3, cmdDimRoadWidths),
    PLUGIN_CMD(K37_XGLJ, 3, cmdReplaceRoadPath),
    PLUGIN_CMD(K37_DLHB, 3, cmdMergeRoads),
    PLUGIN_CMD(K37_ZXYH, 3, cmdFilletRoadSegments),
    PLUGIN_CMD(K37_DLZK, 3, cmdExplodeRoads),
    PLUGIN_CMD(K37_TJJD, 6, cmdAddRoadVertex),
    PLUGIN_CMD(K37_JCSZ, 3, cmdIntersectionRadiusSettings),
    PLUGIN_CMD(K37_SCJD, 6, cmdDeleteRoadVertex),
    PLUGIN_CMD(K37_BGBZ, 3, cmdLabelElevations),
    PLUGIN_CMD(K37_PDBZ, 3, cmdLabelSlopes),
    PLUGIN_CMD(K37_JSBG, 3, cmdElevationsAlongGrade),
    PLUGIN_CMD(K37_BGSF, 3, cmdScaleElevationLabels),
    PLUGIN_CMD(K37_PDSF, 3, cmdScaleSlopeLabels),
    PLUGIN_CMD(K37_CXBG, 3, cmdQueryElevations),
    PLUGIN_CMD(K37_JTFX, 3, cmdReverseSlopeArrows),
    PLUGIN_CMD(K37_ZZBG, 3, cmdConvertElevations),
    PLUGIN_CMD(SDYD, 3, cmdRefreshRoadPaths),
    PLUGIN_CMD(K37_DMFH, 3, cmdDrawSectionSymbols),
    PLUGIN_CMD(K37_DHDM, 3, cmdDrawSectionFromTemplate),
    PLUGIN_CMD(K37_HDM, 3, cmdDrawSectionsAtSymbols),
    PLUGIN_CMD(K37_ZJBG, 3, cmdRaiseElevationLabels),
    PLUGIN_CMD(K37_DLPDBZ, 3, cmdLabelSlopesBetweenElevations),
    PLUGIN_CMD(K37_HDMX, 3, cmdDrawSectionLine),
    PLUGIN_CMD(K37_XGZB, 3, cmdEditCoordLabels),
    PLUGIN_CMD(K37_CGFZ, 3, cmdFlipBusBays),
    PLUGIN_CMD(K37_JBYC, 3, cmdHideEntities),
    PLUGIN_CMD(K37_HFKJ, 3, cmdShowHiddenEntities),
};
