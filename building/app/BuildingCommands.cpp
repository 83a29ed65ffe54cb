/*
 * Ties each command name of the module to the function that carries it out. The table is plain
 * constant data: the application object passes it to the registration at load and again to the
 * removal at unload, so a command added or dropped here is covered on both sides. Several names
 * may share one handler, as KZJZ and BZYT do.
 */
#include "building/app/BuildingCommands.h"

#include "building/commands/Commands.h"

namespace {

// Commands whose work comes with the 3D models, the wind rose, colonnades and pergolas answer
// nothing yet.
void NotYetPresent() {}

}  // namespace

// Builds one row from a bare token, which # turns into text exactly as spelled, lower case
// included. CMD(DRAWMD, cmdDoorOpening) gives "DRAWMD", "_DRAWMD" and cmdDoorOpening; the
// underscore joins the name because adjacent literals are concatenated.
#define CMD(name, handler)                                                                                             \
    {                                                                                                                  \
        _T(#name), _T("_") _T(#name), handler                                                                          \
    }

// The bound has to match the number of rows. One row too many does not compile, but one too few
// compiles and leaves a last entry without names or handler.
const BuildingCommand kBuildingCommands[54] = {
    CMD(PMJZZSW, NotYetPresent),
    CMD(DIMLAYERNUM, cmdFloorLabels),
    CMD(DRAWMD, cmdDoorOpening),
    CMD(K37_GJTK, cmdPublicBuildingLibrary),
    CMD(QTTK, cmdOtherLibrary),
    CMD(K37_YHZZ, cmdUserHousingLibrary),
    CMD(K37_ZZTK, cmdHousingLibrary),
    CMD(K37_ZZXT, cmdHousingDetailLibrary),
    CMD(KZJZ, cmdNothing),
    CMD(JZHATCH, cmdBuildingHatch),
    CMD(K37_FMGTK, cmdWindRoseLibrary),
    CMD(K37_PMFJ, cmdAircraftLibrary),
    CMD(K37_PMCZ, cmdShipLibrary),
    CMD(K37_PMLD, cmdStreetLampLibrary),
    CMD(PMLJF, cmdRoadJointLibrary),
    CMD(TYCYD, cmdStadiumLibrary),
    CMD(K37_HBZK, cmdLabelledPlanLibrary),
    CMD(K37_WBZK, cmdPlainPlanLibrary),
    CMD(JZTLZB, cmdLegendTable),
    CMD(JZYILBG, cmdTableStyles),
    CMD(TESTPLINE, cmdSubPolyline),
    CMD(BZWD, cmdFlatRoof),
    CMD(BZYT, cmdNothing),
    CMD(BZCH, cmdWindowLayout),
    CMD(VOSLOPWD, cmdSlopedRoof),
    CMD(JZTCKG, cmdFillSwitch),
    CMD(K37_JZBH, cmdBuildingNumber),
    CMD(K37_HZFMG, cmdWindRose),
    CMD(JZYLB, cmdBuildingListTable),
    CMD(K37_CK, cmdPit),
    CMD(HZCYG, cmdOilTank),
    CMD(HZWQ, cmdWall),
    CMD(HZTTWQ, cmdSeeThroughWall),
    CMD(HZDTQ, cmdRetainingWall),
    CMD(K37_DTQ, cmdRetainingEnclosureWall),
    CMD(WQKM, cmdWallOpening),
    CMD(K37_DC, cmdStorageYard),
    CMD(HZFHT, cmdFireWall),
    CMD(K37_HZLB, cmdFence),
    CMD(K37_ZBZTK, cmdNorthArrowLibrary),
    CMD(K37_YDCTK, cmdSportsGroundLibrary),
    CMD(K37_SSTK, cmdStructureLibrary),
    CMD(K37_HZZL, cmdColonnade),
    CMD(K37_HZHJ, cmdPergola),
    CMD(JZWIDTH, cmdOutlineWidth),
    CMD(K37_tcw, cmdParking),
    CMD(K37_SCJZ, cmdShowGenerationDialog),
    CMD(JZSC, cmdRunGenerationAction),
    CMD(K37_XGCS, cmdSetFloorCount),
    CMD(K37_XGLX, cmdSetBuildingType),
    CMD(K37_JJZB, cmdIndicatorTable),
    CMD(K37_ZKJZ, cmdExplodeBuildings),
    CMD(K37_CXS, cmdSetFloorLabel),
    CMD(K37_YHTK, cmdUserLegendLibrary),
};
