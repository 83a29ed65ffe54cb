// K37_SL: forest outlines, the kind, arc length and species from the dialog.
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbAds.h"
#include "ed/AcTransactionManager.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "green/commands/Commands.h"
#include "green/core/GreenLayers.h"
#include "green/core/UnitTexts.h"
#include "green/module/GreenModule.h"
#include "green/plan/OutlineBoundary.h"
#include "green/plan/OutlineHatches.h"
#include "green/plan/OutlineJigs.h"
#include "green/ui/SlDlg.h"
#include "sys/Crt.h"

namespace {

// The outline: a picked closed boundary moved to the forest layer, or once "D" was chosen a drawn one.
bool NextOutline(bool& drawing, int kind, double step, const CString& layerName, AcDbObjectId& outlineId)
{
    // The call can also set drawing, when the user asks to draw instead of pick.
    if (PickClosedBoundary(drawing, outlineId)) {
        ChangeEntLayer(outlineId, layerName);
        return true;
    }
    // Nothing picked and no drawing mode means the user is finished.
    if (!drawing) return false;
    ads_name before, after;
    // The jigs return no id, so the last entity before and after tells whether one was added; in
    // an empty drawing any last entity is new.
    const bool hadLast = acdbEntLast(before) == RTNORM;
    ads_point start;
    if (acedGetPoint(nullptr, _T("\n指定起点:"), start) != RTNORM) return false;
    const AcGePoint3d from(start[X], start[Y], start[Z]);
    // Kinds 0 and 1 get a scalloped edge, the others a toothed one.
    if (kind == 0 || kind == 1) {
        ScallopOutlineJig jig(from, step);
        jig.run();
    } else {
        ToothOutlineJig jig(from, step);
        jig.run();
    }
    if (acdbEntLast(after) != RTNORM || (hadLast && ads_name_equal(before, after))) return false;
    return acdbGetObjectId(outlineId, after) == Acad::eOk;
}

}  // namespace

void cmdForests()
{
    CLayer layer(greenlayers::kGroup, greenlayers::kForest, 1);
    LayerParam forest;
    GetLayerParam(greenlayers::kGroup, greenlayers::kForest, forest);
    // Brings the kept hatch scale into line with the current unit setting before it is used.
    AdjustLength(g_forestHatchUnit, g_Optbook.unitConversion != 0, g_forestHatchScale);
    int kind = 0;
    double step = 5.0;
    CString species;
    {
        // The inner block ends the resource scope before the prompts in the drawing begin.
        greenmodule::ResourceScope resources;
        CSlDlg::RegisterTemplate(greenmodule::Instance());
        CSlDlg dialog;
        if (dialog.DoModal() != IDOK) return;
        kind = dialog.m_kind;
        step = hostsys::crtAtof(dialog.m_arcLength.GetString());
        species = dialog.m_species;
    }
    // Declared outside the loop, so a choice to draw carries over to the next outlines.
    bool drawing = false;
    for (;;) {
        AcDbObjectId outline;
        if (!NextOutline(drawing, kind, step, forest.layerName, outline)) return;
        // Kinds 0 and 2 are hatched with lines at 45 degrees, so each edge style has a hatched and
        // a plain form.
        if (kind == 0 || kind == 2) HatchWithScalePrompt(outline, _T("LINE"), g_forestHatchScale, AcGe::kPi / 4);
        CDistWoodData wood;
        wood.text1 = species;
        wood.SetTo(outline);
        // Shows the finished outline before the next prompt waits for input.
        actrTransactionManager->flushGraphics();
    }
}
