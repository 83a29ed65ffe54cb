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

#define CMD(name, flags, handler)                                                                                      \
    {                                                                                                                  \
        _T(#name), _T("_") _T(#name), flags, handler                                                                   \
    }

const StreetnetCommand kStreetnetCommands[40] = {
    CMD(K37_DLSC, 3, cmdGenerateRoads),
    CMD(K37_XGBJ, 3, cmdModifyCornerRadius),
    CMD(K37_YQHZ, 3, cmdConvertCornerShape),
    CMD(K37_HZCG, 3, cmdDrawBusBay),
    CMD(K37_DLXS, 3, cmdRoadDisplayControl),
    CMD(K37_DLMC, 3, cmdPlotRoadNames),
    CMD(K37_DLMJ, 3, cmdRoadAreaStatistics),
    CMD(K37_BJC, 3, cmdCornerJunction),
    CMD(K37_SZJC, 3, cmdCrossJunction),
    CMD(K37_DYJ, 3, cmdStraightJunction),
    CMD(K37_YLBS, 3, cmdTreesAlongRoads),
    CMD(K37_ZBBZ, 3, cmdLabelRoadCoordinates),
    CMD(K37_BJBZ, 3, cmdDimRoadCornerRadii),
    CMD(K37_LKBZ, 3, cmdDimRoadWidths),
    CMD(K37_XGLJ, 3, cmdReplaceRoadPath),
    CMD(K37_DLHB, 3, cmdMergeRoads),
    CMD(K37_ZXYH, 3, cmdFilletRoadSegments),
    CMD(K37_DLZK, 3, cmdExplodeRoads),
    CMD(K37_TJJD, 6, cmdAddRoadVertex),
    CMD(K37_JCSZ, 3, cmdIntersectionRadiusSettings),
    CMD(K37_SCJD, 6, cmdDeleteRoadVertex),
    CMD(K37_BGBZ, 3, cmdLabelElevations),
    CMD(K37_PDBZ, 3, cmdLabelSlopes),
    CMD(K37_JSBG, 3, cmdElevationsAlongGrade),
    CMD(K37_BGSF, 3, cmdScaleElevationLabels),
    CMD(K37_PDSF, 3, cmdScaleSlopeLabels),
    CMD(K37_CXBG, 3, cmdQueryElevations),
    CMD(K37_JTFX, 3, cmdReverseSlopeArrows),
    CMD(K37_ZZBG, 3, cmdConvertElevations),
    CMD(SDYD, 3, cmdRefreshRoadPaths),
    CMD(K37_DMFH, 3, cmdDrawSectionSymbols),
    CMD(K37_DHDM, 3, cmdDrawSectionFromTemplate),
    CMD(K37_HDM, 3, cmdDrawSectionsAtSymbols),
    CMD(K37_ZJBG, 3, cmdRaiseElevationLabels),
    CMD(K37_DLPDBZ, 3, cmdLabelSlopesBetweenElevations),
    CMD(K37_HDMX, 3, cmdDrawSectionLine),
    CMD(K37_XGZB, 3, cmdEditCoordLabels),
    CMD(K37_CGFZ, 3, cmdFlipBusBays),
    CMD(K37_JBYC, 3, cmdHideEntities),
    CMD(K37_HFKJ, 3, cmdShowHiddenEntities),
};

void RegisterStreetnetCommands(HINSTANCE instance)
{
    for (const StreetnetCommand& command : kStreetnetCommands)
        acedRegCmds->addCommand(STREETNET_COMMAND_GROUP, command.globalName, command.localName, command.flags,
                                command.handler, nullptr, -1, instance);
}

void RemoveStreetnetCommands()
{
    // The group is shared with the other plug-ins, so only streetnet's own commands go.
    for (const StreetnetCommand& command : kStreetnetCommands)
        acedRegCmds->removeCmd(STREETNET_COMMAND_GROUP, command.globalName);
}
