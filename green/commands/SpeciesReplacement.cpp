/*
 * Swaps block references for new references of another block. Two picks supply the old and the new
 * block with their scales, and a keyword decides whether the list of candidates is the picked tree
 * or the block references of the whole drawing. One loop then serves both ways: it compares each
 * candidate's block with the old one, inserts the new block at the same position and deletes the
 * old reference.
 */
#include "green/commands/SpeciesReplacement.h"

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "ed/AcTransactionManager.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "green/core/BlockAlongPath.h"
#include "green/commands/BlockPlacement.h"
#include "green/core/GreenLayers.h"

namespace {

// The block and scale of a picked reference; false when the pick ends or is no block reference.
bool PickTree(const ACHAR* prompt, AcDbObjectId& treeId, AcDbObjectId& block, AcGeScale3d& scale)
{
    if (SelectEnt(treeId, prompt, _T(""), _T("")) != RTNORM) return false;
    AcDbObjectPointer<AcDbBlockReference> tree(treeId, AcDb::kForRead);
    if (tree.openStatus() != Acad::eOk) return false;
    block = tree->blockTableRecord();
    scale = tree->scaleFactors();
    return true;
}

// Every block reference of the drawing; false when there is none.
bool AllReferences(AcDbObjectIdArray& ids)
{
    // The filter list is ours to release, whatever the selection returns; the selection set has to
    // be freed only when one was made.
    resbuf* filter = acutBuildList(RTDXF0, _T("INSERT"), 0);
    ads_name ss;
    const int rc = acedSSGet(_T("X"), nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return false;
    SSToIds(ss, ids);
    acedSSFree(ss);
    return true;
}

}  // namespace

void cmdReplaceSpecies()
{
    CLayer layer(greenlayers::kLibraryGroup, greenlayers::kPlanTree, 1);
    AcDbObjectId oldTree, oldBlock, sample, newBlock;
    AcGeScale3d oldScale, newScale;
    if (!PickTree(_T("\n选择要被替换的树种:"), oldTree, oldBlock, oldScale)) return;
    if (!PickTree(_T("\n选择树种:"), sample, newBlock, newScale)) return;
    acedInitGet(0, _T("S G"));
    ACHAR keyword[8] = {0};
    const int rc = acedGetKword(_T("\n请选择替换的方式[单个替换(S)/按类替换(G)]<G>:"), keyword, 8);
    // Enter comes back as RTNONE and is let through; it leads to replacement by block, the default
    // shown in the prompt.
    if (rc != RTNORM && rc != RTNONE) return;
    AcDbObjectIdArray trees;
    if (rc == RTNORM && CString(keyword) == _T("S"))
        trees.append(oldTree);
    else if (!AllReferences(trees))
        return;
    // The list was gathered before the first insertion, so the new references are not visited,
    // even when the sample has the same block as the old tree.
    for (int i = 0; i < trees.length(); ++i) {
        AcGePoint3d position;
        AcDbObjectId block;
        if (!GetReferencePlacement(trees[i], position, block) || block != oldBlock) continue;
        AcDbObjectId replacement;
        InsertBlockWithAttributes(newBlock, replacement, position, newScale, 0.0, 1);
        DeleteEnt(trees[i]);
        actrTransactionManager->flushGraphics();
    }
}
