#include "building/app/BuildingCommands.h"

#include "building/commands/Commands.h"

namespace {

// Commands whose work comes with the tables, labels, 3D models, walls and site elements answer nothing
// yet, and neither do the library shortcuts before the library pane exists.
void NotYetPresent() {}

}  // namespace

#define CMD(name, handler)                                                                                             \
    {                                                                                                                  \
        _T(#name), _T("_") _T(#name), handler                                                                          \
    }

const BuildingCommand kBuildingCommands[54] = {
    CMD(PMJZZSW, NotYetPresent),
    CMD(DIMLAYERNUM, NotYetPresent),
    CMD(DRAWMD, cmdDoorOpening),
    CMD(K37_GJTK, NotYetPresent),
    CMD(QTTK, NotYetPresent),
    CMD(K37_YHZZ, NotYetPresent),
    CMD(K37_ZZTK, NotYetPresent),
    CMD(K37_ZZXT, NotYetPresent),
    CMD(KZJZ, cmdNothing),
    CMD(JZHATCH, cmdBuildingHatch),
    CMD(K37_FMGTK, NotYetPresent),
    CMD(K37_PMFJ, NotYetPresent),
    CMD(K37_PMCZ, NotYetPresent),
    CMD(K37_PMLD, NotYetPresent),
    CMD(PMLJF, NotYetPresent),
    CMD(TYCYD, NotYetPresent),
    CMD(K37_HBZK, NotYetPresent),
    CMD(K37_WBZK, NotYetPresent),
    CMD(JZTLZB, NotYetPresent),
    CMD(JZYILBG, NotYetPresent),
    CMD(TESTPLINE, NotYetPresent),
    CMD(BZWD, NotYetPresent),
    CMD(BZYT, cmdNothing),
    CMD(BZCH, NotYetPresent),
    CMD(VOSLOPWD, NotYetPresent),
    CMD(JZTCKG, cmdFillSwitch),
    CMD(K37_JZBH, NotYetPresent),
    CMD(K37_HZFMG, NotYetPresent),
    CMD(JZYLB, NotYetPresent),
    CMD(K37_CK, NotYetPresent),
    CMD(HZCYG, NotYetPresent),
    CMD(HZWQ, NotYetPresent),
    CMD(HZTTWQ, NotYetPresent),
    CMD(HZDTQ, NotYetPresent),
    CMD(K37_DTQ, NotYetPresent),
    CMD(WQKM, NotYetPresent),
    CMD(K37_DC, NotYetPresent),
    CMD(HZFHT, NotYetPresent),
    CMD(K37_HZLB, NotYetPresent),
    CMD(K37_ZBZTK, NotYetPresent),
    CMD(K37_YDCTK, NotYetPresent),
    CMD(K37_SSTK, NotYetPresent),
    CMD(K37_HZZL, NotYetPresent),
    CMD(K37_HZHJ, NotYetPresent),
    CMD(JZWIDTH, cmdOutlineWidth),
    CMD(K37_tcw, NotYetPresent),
    CMD(K37_SCJZ, cmdShowGenerationDialog),
    CMD(JZSC, cmdRunGenerationAction),
    CMD(K37_XGCS, cmdSetFloorCount),
    CMD(K37_XGLX, cmdSetBuildingType),
    CMD(K37_JJZB, NotYetPresent),
    CMD(K37_ZKJZ, cmdExplodeBuildings),
    CMD(K37_CXS, cmdSetFloorLabel),
    CMD(K37_YHTK, NotYetPresent),
};
