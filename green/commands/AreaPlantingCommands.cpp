// K37_QYBS, K37_FLOWER and K37_ZC: an outline picked or drawn, filled, and refilled at each new density
// until the user accepts the picture with Enter.
#include "base/commands/DrawD.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "green/module/GreenModule.h"
#include "green/plan/AreaPlanting.h"
#include "green/commands/Commands.h"
#include "green/plan/LibraryBlocks.h"
#include "green/core/GreenLayers.h"
#include "green/core/StepBounds.h"
#include "green/ui/FenceTreeDlg.h"
#include "sys/Crt.h"

// Ring spacings in metres, kept from load to unload (the last value typed), never saved.
double g_treeDensity = 8.0;
double g_flowerDensity = 3.0;
double g_bambooDensity = 3.0;

namespace {

bool Millimetres() { return g_Optbook.unitConversion != 0; }

// A closed lightweight polyline of three or more vertices, picked or drawn ("D"); false when the user ends.
bool AskOutline(const TCHAR* prompt, AcDbObjectId& outlineId)
{
    while (true) {
        acedInitGet(0, _T("D"));
        ads_name picked;
        ads_point at;
        const int rc = acedEntSel(prompt, picked, at);
        AcDbObjectId id;
        if (rc == RTKWORD)
            DrawD(id, 1);
        else if (rc == RTNORM)
            acdbGetObjectId(id, picked);
        else
            return false;
        AcDbObjectPointer<AcDbPolyline> outline(id, AcDb::kForWrite);
        if (outline.openStatus() != Acad::eOk || outline->numVerts() < 3) continue;
        outline->setClosed(Adesk::kTrue);
        outlineId = id;
        return true;
    }
}

// 1 when the outline runs clockwise (or its winding is unknown): the positive offset then lies inside.
bool InwardFlag(AcDbObjectId outlineId, int& inward)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(outlineId, points, bulges);
    if (points.length() < 3) return false;
    int winding = 0;
    polyWindingNumber(outlineId, winding);
    inward = winding <= 0 ? 1 : 0;
    return true;
}

void Erase(AcDbObjectIdArray& ids)
{
    for (int i = 0; i < ids.length(); ++i) DeleteEnt(ids[i]);
    ids.setLogicalLength(0);
}

// True for a density above 0 that fills the outline's area with no more than the bound of trees or symbols
// (one every 1.5 densities on rings a density apart); else false with the refusal said.
bool DensityFits(double density, double area)
{
    if (!IsPositiveLength(density)) {
        acutPrintf(_T("\n密度必须大于0"));
        return false;
    }
    const double d = Millimetres() ? density * 1000.0 : density;
    CString refusal;
    if (WithinPlacementBound(area / (1.5 * d * d), _T("密度"), density, refusal)) return true;
    acutPrintf(_T("\n%s"), refusal.GetString());
    return false;
}

// Redraws with fill(density in drawing units) until the answer is empty or not normal; a new density that
// fits the outline replaces the value and redraws, any other answer is refused with its reason and asked
// again. A kept density that does not fit this outline is refused before anything is drawn.
template <typename Fill>
void RefillUntilAccepted(const TCHAR* format, double& density, AcDbObjectId outline, AcDbObjectIdArray& result,
                         const Fill& fill)
{
    double area = 0.0;
    AcDbObjectIdArray outlines;
    outlines.append(outline);
    SumCurveAreas(outlines, area);
    bool redraw = DensityFits(density, area);
    while (true) {
        if (redraw) {
            Erase(result);
            fill(Millimetres() ? density * 1000.0 : density);
        }
        CString prompt;
        prompt.Format(format, density);
        TCHAR text[133] = {0};
        if (acedGetString(0, prompt, text, 133) != RTNORM) return;
        CString answer(text);
        answer.Trim();
        if (answer.IsEmpty()) return;
        const double value = hostsys::crtAtof(answer.GetString());
        redraw = DensityFits(value, area);
        if (redraw) density = value;
    }
}

// Flowers and bamboo: the library symbol, then outline after outline... one outline, refilled.
void PlantSymbols(const TCHAR* layerKey, const TCHAR* blockName, const TCHAR* outlinePrompt, const TCHAR* densityFormat,
                  double& density)
{
    CLayer layer(greenlayers::kGroup, layerKey, 1);
    CString root;
    GetSoftPath(root);
    AcDbObjectId block;
    if (!ImportLibraryBlock(root + _T("Sys\\Customer\\图库中心\\绿化元素.dwg"), blockName, block) || block.isNull())
        return;
    AcDbObjectId outline;
    int inward = 1;
    if (!AskOutline(outlinePrompt, outline) || !InwardFlag(outline, inward)) return;
    AcDbObjectIdArray result;
    RefillUntilAccepted(densityFormat, density, outline, result, [&](double d) {
        FillOutlineWithSymbols(outline, d, block, inward, result);
        if (!Millimetres()) return;
        for (int i = 0; i < result.length(); ++i) {
            AcDbObjectPointer<AcDbBlockReference> symbol(result[i], AcDb::kForWrite);
            if (symbol.openStatus() != Acad::eOk) continue;
            const AcGeScale3d s = symbol->scaleFactors();
            symbol->setScaleFactors(AcGeScale3d(s.sx * 1000.0, s.sy * 1000.0, s.sz * 1000.0));
        }
    });
}

}  // namespace

void cmdAreaTrees()
{
    CFenceTreeDialog dialog;
    {
        greenmodule::ResourceScope resources;
        CFenceTreeDialog::RegisterTemplate(greenmodule::Instance());
        if (dialog.DoModal() != IDOK) return;
    }
    CLayer layer(greenlayers::kGroup, greenlayers::kFlower, 1);
    AcDbObjectIdArray blocks;
    ScaleArray scales;
    ResolveSpeciesBlocks(dialog.m_names, dialog.m_diameters, blocks, scales);
    if (blocks.isEmpty()) {
        acutPrintf(_T("插入块失败"));
        return;
    }
    AcDbObjectId outline;
    int inward = 1;
    if (!AskOutline(_T("\n选择闭合多段线[绘制(D)]:"), outline) || !InwardFlag(outline, inward)) return;
    AcDbObjectIdArray result;
    RefillUntilAccepted(_T("\n输入树密度(m)(最好大于树的直径)<%0.2f>:"), g_treeDensity, outline, result,
                        [&](double d) { FillOutlineWithTrees(outline, d, blocks, scales, inward, result); });
}

void cmdFlowers()
{
    PlantSymbols(greenlayers::kFlower, _T("花1"), _T("\n选择闭合多段线[绘制(D)]:"), _T("\n输入密度(1-5)<%0.2f>:"),
                 g_flowerDensity);
}

void cmdBamboo()
{
    PlantSymbols(greenlayers::kBamboo, _T("竹子"), _T("\n选择边界[绘制(D)]:"), _T("\n输入密度(1-5)<%0.2f>"),
                 g_bambooDensity);
}
