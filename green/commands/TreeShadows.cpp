/*
 * Lays a shadow block under trees, scaled to the height of each tree's extents and turned by a
 * common angle. The command imports the shadow block once and then asks in a loop how to go on: a
 * selection or a new angle returns to the question, while working by block ends the command. Both
 * ways of choosing trees pass them one at a time to the same function, which does the inserting,
 * measuring and turning.
 */
#include "green/commands/TreeShadows.h"

#include <cmath>

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AdsCodes.h"
#include "ge/AcGeConstants.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "green/core/BlockAlongPath.h"
#include "green/plan/LibraryBlocks.h"
#include "green/core/GreenLayers.h"

// In degrees, and kept between runs of the command; it is converted to radians at the time a
// shadow is added.
double g_shadowAngle = 0.0;

namespace {

double Radians() { return g_shadowAngle * AcGe::kPi / 180; }

// S: the block references of an ordinary selection; false when the selection fails.
bool ShadowSelection(AcDbObjectId shadowBlock)
{
    resbuf* filter = acutBuildList(RTDXF0, _T("insert"), 0);
    ads_name ss;
    const int rc = acedSSGet(nullptr, nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return false;
    AcDbObjectIdArray trees;
    SSToIds(ss, trees);
    acedSSFree(ss);
    for (int i = 0; i < trees.length(); ++i) {
        AcDbObjectId shadow;
        AddTreeShadow(trees[i], shadowBlock, Radians(), shadow);
    }
    return true;
}

// B: pick after pick, every plan tree of the picked reference's block; a cancelled pick ends.
void ShadowByBlock(AcDbObjectId shadowBlock)
{
    // Looked up once, as the layer stays the same for every pick that follows.
    LayerParam planTree;
    GetLayerParam(greenlayers::kLibraryGroup, greenlayers::kPlanTree, planTree);
    for (;;) {
        AcDbObjectId picked;
        if (SelectEnt(picked, _T("\n选择树种"), _T(""), _T("")) != RTNORM) return;
        AcGePoint3d position;
        AcDbObjectId block;
        // A pick that is no block reference is passed over and the prompt appears again.
        if (!GetReferencePlacement(picked, position, block)) continue;
        AcDbObjectIdArray trees;
        CollectBlockReferences(block, trees);
        for (int i = 0; i < trees.length(); ++i) {
            bool onPlanTrees = false;
            {
                // The tree must be closed again before AddTreeShadow opens it, hence the inner
                // block and the flag carried out of it.
                AcDbEntityPointer tree(trees[i], AcDb::kForRead);
                if (tree.openStatus() != Acad::eOk) continue;
                // The returned string is a copy that the caller has to release. Layer names do not
                // distinguish case, so neither does the comparison.
                ACHAR* layerName = tree->layer();
                onPlanTrees = planTree.layerName.CompareNoCase(layerName) == 0;
                acutDelString(layerName);
            }
            AcDbObjectId shadow;
            if (onPlanTrees) AddTreeShadow(trees[i], shadowBlock, Radians(), shadow);
        }
    }
}

}  // namespace

// Does nothing when the tree cannot be opened or has no extents, since the height to match is then
// unknown.
void AddTreeShadow(AcDbObjectId treeId, AcDbObjectId shadowBlockId, double angle, AcDbObjectId& shadowId)
{
    AcGePoint3d position;
    double treeHeight = 0.0;
    {
        AcDbObjectPointer<AcDbBlockReference> tree(treeId, AcDb::kForRead);
        if (tree.openStatus() != Acad::eOk) return;
        AcDbExtents extents;
        if (tree->getGeomExtents(extents) != Acad::eOk) return;
        position = tree->position();
        treeHeight = extents.maxPoint().y - extents.minPoint().y;
    }
    // Inserted at scale 1 and unturned, so the extents read below give the symbol's natural
    // height.
    if (!InsertScaledRotatedBlock(shadowBlockId, position, AcGeScale3d(1.0), 0.0, shadowId)) return;
    AcDbObjectPointer<AcDbBlockReference> shadow(shadowId, AcDb::kForWrite);
    if (shadow.openStatus() != Acad::eOk) return;
    AcDbExtents extents;
    // A shadow symbol without height keeps its own size (its scale would divide by it).
    if (shadow->getGeomExtents(extents) == Acad::eOk) {
        const double height = extents.maxPoint().y - extents.minPoint().y;
        // A tree 4 high and a symbol 2 high give a uniform scale of 2.
        if (height > 0.0) shadow->setScaleFactors(AcGeScale3d(treeHeight / height));
    }
    // Turned only after measuring, because the extents of a rotated symbol would have a different
    // height.
    shadow->setRotation(angle);
}

void cmdTreeShadows()
{
    CLayer layer(greenlayers::kGroup, greenlayers::kTreeShadow, 1);
    CString root;
    GetSoftPath(root);
    AcDbObjectId shadowBlock;
    if (!ImportLibraryBlock(root + _T("Sys\\Customer\\图库中心\\图块库\\平面树\\未命名树.dwg"), _T("树影"),
                            shadowBlock) ||
        shadowBlock.isNull())
        return;
    for (;;) {
        acedInitGet(0, _T("S B A"));
        acutPrintf(_T("\n当前阴影角度为%0.2f"), g_shadowAngle);
        ACHAR keyword[32] = {0};
        const int rc = acedGetKword(_T("\n选择范围 [选择(S)/按块(B)/阴影角度(A)] <S>:"), keyword, 32);
        if (rc != RTNORM && rc != RTNONE) return;
        // Enter counts as S, the default in the prompt.
        const CString choice = rc == RTNONE ? CString(_T("S")) : CString(keyword);
        if (choice == _T("S")) {
            if (!ShadowSelection(shadowBlock)) return;
        } else if (choice == _T("A")) {
            CString prompt;
            prompt.Format(_T("\n输入阴影角度<%0.3f>度:"), g_shadowAngle);
            ads_real angle = g_shadowAngle;
            // Enter changes nothing and returns to the question with the old angle; only a cancel
            // ends the command.
            const int answer = acedGetReal(prompt, &angle);
            if (answer == RTCAN) return;
            if (answer == RTNORM) g_shadowAngle = angle;
        } else {
            ShadowByBlock(shadowBlock);
            return;
        }
    }
}
