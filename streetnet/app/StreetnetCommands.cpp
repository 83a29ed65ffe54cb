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
    CMD(K37_DLSC, 3, GenerateRoads),
    CMD(K37_XGBJ, 3, ModifyCornerRadius),
    CMD(K37_YQHZ, 3, ConvertCornerShape),
    CMD(K37_HZCG, 3, DrawBusBay),
    CMD(K37_DLXS, 3, RoadDisplayControl),
    CMD(K37_DLMC, 3, PlotRoadNames),
    CMD(K37_DLMJ, 3, RoadAreaStatistics),
    CMD(K37_BJC, 3, CornerJunction),
    CMD(K37_SZJC, 3, CrossJunction),
    CMD(K37_DYJ, 3, StraightJunction),
    CMD(K37_YLBS, 3, TreesAlongRoads),
    CMD(K37_ZBBZ, 3, LabelRoadCoordinates),
    CMD(K37_BJBZ, 3, DimRoadCornerRadii),
    CMD(K37_LKBZ, 3, DimRoadWidths),
    CMD(K37_XGLJ, 3, ReplaceRoadPath),
    CMD(K37_DLHB, 3, MergeRoadsCmd),
    CMD(K37_ZXYH, 3, FilletRoadSegments),
    CMD(K37_DLZK, 3, ExplodeRoads),
    CMD(K37_TJJD, 6, AddRoadVertex),
    CMD(K37_JCSZ, 3, IntersectionRadiusSettings),
    CMD(K37_SCJD, 6, DeleteRoadVertex),
    CMD(K37_BGBZ, 3, LabelElevations),
    CMD(K37_PDBZ, 3, LabelSlopes),
    CMD(K37_JSBG, 3, ElevationsAlongGrade),
    CMD(K37_BGSF, 3, ScaleElevationLabels),
    CMD(K37_PDSF, 3, ScaleSlopeLabels),
    CMD(K37_CXBG, 3, QueryElevations),
    CMD(K37_JTFX, 3, ReverseSlopeArrows),
    CMD(K37_ZZBG, 3, ConvertElevations),
    CMD(SDYD, 3, RefreshRoadPaths),
    CMD(K37_DMFH, 3, DrawSectionSymbols),
    CMD(K37_DHDM, 3, DrawSectionFromTemplate),
    CMD(K37_HDM, 3, DrawSectionsAtSymbols),
    CMD(K37_ZJBG, 3, RaiseElevationLabels),
    CMD(K37_DLPDBZ, 3, LabelSlopesBetweenElevations),
    CMD(K37_HDMX, 3, DrawSectionLine),
    CMD(K37_XGZB, 3, EditCoordLabels),
    CMD(K37_CGFZ, 3, FlipBusBays),
    CMD(K37_JBYC, 3, HideEntities),
    CMD(K37_HFKJ, 3, ShowHiddenEntities),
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
