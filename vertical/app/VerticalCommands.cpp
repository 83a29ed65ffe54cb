#include "vertical/app/VerticalCommands.h"

#include "base/layer/LayerParam.h"
#include "vertical/commands/Commands.h"
#include "vertical/ui/DrawPsgDlg.h"
#include "vertical/ui/DrawSyHdmDlg.h"
#include "vertical/ui/RoadPanels.h"
#include "vertical/ui/RoadZhDlg.h"

namespace {

// The layer front ends: the command's layer is current for its run and the previous one comes back on every
// way out, the guard's destructor included.
template <void (*Work)()>
void OnLayer(const ACHAR* group, const ACHAR* key)
{
    CLayer layer(group, key, 1);
    Work();
}

void cmdGradeElevationsOnLayer() { OnLayer<cmdGradeElevations>(_T("竖向"), _T("地坪标高")); }
void cmdSlopeTeethOnLayer() { OnLayer<cmdSlopeTeeth>(_T("竖向"), _T("护坡")); }
void cmdDrainageArrowsOnLayer() { OnLayer<cmdDrainageArrows>(_T("竖向"), _T("竖向详图")); }
void cmdDrainageDitchesOnLayer() { OnLayer<cmdDrainageDitches>(_T("竖向"), _T("排水沟中线")); }
void cmdDitchBottomLabelsOnLayer() { OnLayer<cmdDitchBottomLabels>(_T("竖向"), _T("排水沟标注")); }
void cmdDitchSlopeLabelsOnLayer() { OnLayer<cmdDitchSlopeLabels>(_T("竖向"), _T("排水沟标注")); }

}  // namespace

#define CMD(name, handler) PLUGIN_CMD(name, plugin::kTransparentPickset, handler)

const plugin::Command kVerticalCommands[29] = {
    CMD(DPBG, cmdGradeElevationsOnLayer),
    CMD(K37_TJXT, cmdStepDetails),
    CMD(K37_TJDQ, cmdStepWallDetails),
    CMD(K37_DGGZ, cmdTrenchDetails),
    CMD(K37_DLXT, cmdRoadDetails),
    CMD(K37_LGZF, cmdRoadJointDetails),
    CMD(K37_LBGZ, cmdRoadEdgeDetails),
    CMD(K37_PDXT, cmdRampDetails),
    CMD(K37_HCHT, cmdPlanterDetails),
    CMD(K37_HP, cmdSlopeTeethOnLayer),
    CMD(DBPS, cmdDrainageArrowsOnLayer),
    CMD(K37_SXFH, cmdVerticalSymbols),
    CMD(K37_DRAWPSG, cmdDrainageDitchesOnLayer),
    CMD(K37_PSGBZ, cmdDitchBottomLabelsOnLayer),
    CMD(K37_PSGPDBZ, cmdDitchSlopeLabelsOnLayer),
    CMD(K37_SNBG, cmdIndoorElevations),
    CMD(NUMTOBG, cmdNumbersToElevations),
    CMD(K37_ZDBZZH, cmdChainageLabelsAlong),
    CMD(RDZHDY, cmdDefineChainage),
    CMD(K37_SRBZZH, cmdChainageLabelsTyped),
    CMD(K37_ZHSZ, cmdChainageSettings),
    CMD(K37_DQBZZH, cmdChainageLabelsPicked),
    CMD(ROADBZ, cmdRoadLabelPanel),
    CMD(ROADSX, cmdRoadDesignPanel),
    CMD(RDSYHDM, cmdSchematicSections),
    CMD(RDZHSZ, cmdChainageSettings),
    CMD(RDZDZH, cmdChainageLabelsAlong),
    CMD(RDSRZH, cmdChainageLabelsTyped),
    CMD(RDPTZH, cmdChainageLabelsPicked),
};
