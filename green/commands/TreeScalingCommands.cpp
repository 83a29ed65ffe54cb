// K37_SZSF, K37_DKSF and K37_DXSF: trees scaled by a dragged radius or to a diameter, as the modeless
// dialog sets them.
#include "base/entity/EntityOps.h"
#include "base/select/Selection.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "green/commands/Commands.h"
#include "green/core/StepBounds.h"
#include "green/plan/LibraryBlocks.h"
#include "green/plan/TreeScaling.h"
#include "green/ui/SzsfDlg.h"
#include "sys/Crt.h"

namespace {

// The controls are read before hiding, so the fields hold the last entries when a command next
// looks at them.
void HideScalingDialog(CSzsfDlg* dialog)
{
    dialog->ReadControls();
    dialog->ShowWindow(SW_HIDE);
}

void ScaleTreeDynamically(CSzsfDlg* dialog)
{
    AcDbObjectId tree;
    if (SelectEnt(tree, _T("\n选择要缩放的树种:"), _T("INSERT"), _T("")) != RTNORM) return;
    AcGePoint3d position;
    AcDbObjectId block;
    AcGeScale3d scale;
    {
        AcDbObjectPointer<AcDbBlockReference> reference(tree, AcDb::kForRead);
        if (reference.openStatus() != Acad::eOk) return;
        position = reference->position();
        block = reference->blockTableRecord();
        scale = reference->scaleFactors();
    }
    if (block.isNull()) return;
    // Switched off again right after the drag and before its result is tested, so a cancelled drag
    // leaves no highlight.
    dist_ent_highlight(tree);
    TreeRadiusJig jig(block, position);
    jig.start();
    dist_ent_unhighlight(tree);
    if (!jig.done) return;
    // Factors relative to the picked tree's present scale: from 2 to a dragged 3 is 1.5. Applied
    // to the other trees of the block, a tree at 4 goes to 6, so differences in size are kept.
    const AcGeScale3d factors(jig.scale / scale.sx, jig.scale / scale.sy, jig.scale / scale.sz);
    // Read after the drag, so the settings count as they stand at that moment.
    dialog->ReadControls();
    AcDbObjectIdArray trees;
    if (dialog->m_mode == 1 || !dialog->m_sameSpecies)
        trees.append(tree);
    else
        CollectBlockReferences(block, trees);
    for (int i = 0; i < trees.length(); ++i) MultiplyScale(trees[i], factors);
    // The jig's own result served only to find the scale and is removed once the trees have it.
    DeleteEnt(jig.result);
}

void ScaleTreesToDiameter(CSzsfDlg* dialog)
{
    // The ":$" mode takes its prompts from this pair, the first for adding objects and the second
    // for removing them.
    const ACHAR* prompts[2] = {_T("\n选择树种:"), _T("选择错误,请重新选择!")};
    resbuf* filter = acutBuildList(RTDXF0, _T("INSERT"), 0);
    ads_name ss;
    const int rc = acedSSGet(_T(":$"), prompts, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return;
    AcDbObjectIdArray trees;
    SSToIds(ss, trees);
    acedSSFree(ss);
    dialog->ReadControls();
    const double diameter = hostsys::crtAtof(dialog->m_diameter.GetString());
    // Trees of no width would stay or vanish; the diameter must be a crown.
    if (!IsPositiveLength(diameter)) {
        acutPrintf(_T("\n树直径必须大于0"));
        return;
    }
    ScaleToCrownWidth(trees, diameter);
}

}  // namespace

// The mode chooses the way once at the start. The helpers return early on failure instead of
// hiding the dialog themselves, so the hiding here is reached in either case.
void cmdScaleTrees()
{
    CSzsfDlg* dialog = ShowScalingDialog();
    if (dialog->m_mode == 0)
        ScaleTreeDynamically(dialog);
    else
        ScaleTreesToDiameter(dialog);
    HideScalingDialog(dialog);
}

void cmdScaleTreeDynamically()
{
    CSzsfDlg* dialog = ShowScalingDialog();
    ScaleTreeDynamically(dialog);
    HideScalingDialog(dialog);
}

void cmdScaleTreesToDiameter()
{
    CSzsfDlg* dialog = ShowScalingDialog();
    ScaleTreesToDiameter(dialog);
    HideScalingDialog(dialog);
}
