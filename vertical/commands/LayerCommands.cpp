// The commands of the table that run on their own layer.
#include "base/layer/LayerParam.h"
#include "vertical/commands/Commands.h"
#include "vertical/ui/DrawPsgDlg.h"

namespace {

// The layer front ends: the command's layer is current for its run and the previous one comes back on every
// way out, the guard's destructor included.
template <void (*Work)()>
void OnLayer(const ACHAR* group, const ACHAR* key)
{
    CLayer layer(group, key, 1);
    Work();
}

}  // namespace

void cmdGradeElevationsOnLayer() { OnLayer<cmdGradeElevations>(_T("竖向"), _T("地坪标高")); }
void cmdSlopeTeethOnLayer() { OnLayer<cmdSlopeTeeth>(_T("竖向"), _T("护坡")); }
void cmdDrainageArrowsOnLayer() { OnLayer<cmdDrainageArrows>(_T("竖向"), _T("竖向详图")); }
void cmdDrainageDitchesOnLayer() { OnLayer<cmdDrainageDitches>(_T("竖向"), _T("排水沟中线")); }
void cmdDitchBottomLabelsOnLayer() { OnLayer<cmdDitchBottomLabels>(_T("竖向"), _T("排水沟标注")); }
void cmdDitchSlopeLabelsOnLayer() { OnLayer<cmdDitchSlopeLabels>(_T("竖向"), _T("排水沟标注")); }
