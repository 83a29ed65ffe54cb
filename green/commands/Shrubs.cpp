// K37_GM: shrub outlines, the kind and spacing from the dialog.
#include "base/commands/DrawD.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "ed/AcTransactionManager.h"
#include "ge/AcGeConstants.h"
#include "green/commands/Commands.h"
#include "green/core/GreenLayers.h"
#include "green/core/UnitTexts.h"
#include "green/module/GreenModule.h"
#include "green/plan/OutlineBoundary.h"
#include "green/plan/OutlineHatches.h"
#include "green/plan/ShrubOutline.h"
#include "green/ui/GmDlg.h"
#include "sys/Crt.h"

namespace {

// A picked closed boundary or, once "D" was chosen, a drawn one; false when the user ends.
bool AskBoundary(bool& drawing, AcDbObjectId& boundaryId)
{
    // The flag goes in by reference and is tested again below, so a choice to draw made inside
    // this pick takes effect in the same call.
    if (PickClosedBoundary(drawing, boundaryId)) return true;
    if (!drawing) return false;
    // Nulled before drawing because the id is the only result looked at afterwards; a null id then
    // means that nothing was drawn.
    boundaryId = AcDbObjectId::kNull;
    DrawD(boundaryId, 0);
    return !boundaryId.isNull();
}

}  // namespace

void cmdShrubs()
{
    CLayer layer(greenlayers::kGroup, greenlayers::kShrub, 1);
    const double angle = AcGe::kPi / 4;
    AdjustLength(g_shrubHatchUnit, g_Optbook.unitConversion != 0, g_shrubHatchScale);
    int kind = 0;
    double spacing = 1.0;
    {
        // The dialog and the module's resources live only in this block, so both are gone before
        // the prompts in the drawing begin; kind and spacing are copied out for that reason.
        greenmodule::ResourceScope resources;
        CGmDlg::RegisterTemplate(greenmodule::Instance());
        CGmDlg dialog;
        if (dialog.DoModal() != IDOK) return;
        kind = dialog.m_kind;
        spacing = hostsys::crtAtof(dialog.m_spacing.GetString());
    }
    // Declared outside the loop so that the choice to draw carries over to the next outline.
    bool drawing = false;
    for (;;) {
        AcDbObjectId boundary, outline;
        if (!AskBoundary(drawing, boundary)) return;
        BuildShrubOutline(boundary, spacing, outline);
        if (outline.isNull()) return;
        // Deleted only after the outline exists; when none could be built, the command ends with
        // the boundary still in the drawing.
        DeleteEnt(boundary);
        // Kind 0 gives the line hatch, 2 both hatches, and any other value VX-GREEN alone.
        if (kind == 0)
            HatchWithScalePrompt(outline, _T("LINE"), g_shrubHatchScale, angle);
        else if (kind == 2)
            DoubleHatchWithScalePrompt(outline, _T("LINE"), _T("VX-GREEN"), g_shrubHatchScale, angle);
        else
            HatchWithScalePrompt(outline, _T("VX-GREEN"), g_shrubHatchScale, angle);
        actrTransactionManager->flushGraphics();
    }
}
