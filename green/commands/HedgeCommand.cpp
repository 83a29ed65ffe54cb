// K37_LLHZ: hedges from the dialog's width, spacing and style.
#include "base/commands/DrawD.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDataRecords.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "green/commands/Commands.h"
#include "green/core/GreenLayers.h"
#include "green/core/UnitTexts.h"
#include "green/module/GreenModule.h"
#include "green/plan/Hedges.h"
#include "green/ui/LlhzDlg.h"
#include "sys/Crt.h"

namespace {

// The hedges' hatch scale, kept between runs in the unit of the drawing.
double g_hatchScale = 1.0;
// Handed to AdjustLength together with the scale. Both outlive a run, so the next call adjusts the
// scale the last run left behind.
int g_hatchScaleFlag = 1;

}  // namespace

// Turns centre lines into hatched hedge outlines until the user stops selecting, no line comes
// back, or an outline or hatch fails. The dialog's values hold for the whole loop.
void cmdHedges()
{
    CLayer layer(greenlayers::kGroup, greenlayers::kHedge, 1);
    CLlhzDlg dialog;
    {
        greenmodule::ResourceScope resources;
        CLlhzDlg::RegisterTemplate(greenmodule::Instance());
        if (dialog.DoModal() != IDOK) return;
    }
    const CString pattern = dialog.m_style == 1 ? _T("VX-GREEN") : _T("VX-GREENFENCE");
    const double width = _tstof(dialog.m_width), spacing = _tstof(dialog.m_spacing);
    AdjustLength(g_hatchScaleFlag, g_Optbook.unitConversion != 0, g_hatchScale);
    while (true) {
        AcDbObjectId centre;
        if (dialog.m_select) {
            if (SelectEnt(centre, _T("\n选择曲线:"), _T("LINE,ARC,POLYLINE,LWPOLYLINE,CIRCLE,SPLINE"), _T("")) !=
                RTNORM)
                break;
        } else {
            DrawD(centre, 0);
        }
        if (centre.isNull()) break;
        // The centre line goes only once its hedge stands.
        AcDbObjectId outline;
        if (!BuildHedgeOutline(centre, width, outline)) break;
        // When hatching fails, the outline just built is removed again and the centre line stays
        // in the drawing.
        if (!HatchHedge(outline, spacing, g_hatchScale, pattern)) {
            DeleteEnt(outline);
            break;
        }
        // The length has to be read before the centre line is deleted, because the outline cannot
        // supply it.
        double length = 0;
        GetCurveLength(centre, length);
        DeleteEnt(centre);
        CLlData data;
        // cmdHedgeStatistics reads these two fields back and multiplies them for the area, so
        // their order must match there: 10 long and 0.5 wide counts as 5.
        data.real1 = length;
        data.real2 = width;
        data.SetTo(outline);
    }
}
