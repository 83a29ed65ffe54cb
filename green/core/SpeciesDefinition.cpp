/*
 * Turns block references into plan trees. The given references are widened to all those the
 * same-name lookup returns, each with a readable definition is moved to the plan-tree layer, and
 * the species name is written once to the definition, where its references share it.
 */
#include "green/core/SpeciesDefinition.h"

#include "base/block/BlockInfo.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "green/core/GreenLayers.h"

void FirstTextOfBlock(AcDbObjectId recordId, CString& text)
{
    AcDbObjectPointer<AcDbBlockTableRecord> record(recordId, AcDb::kForRead);
    if (record.openStatus() != Acad::eOk) return;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (record->newIterator(it) != Acad::eOk) return;
    for (; !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        const AcDbText* single = AcDbText::cast(entity);
        const bool found = single != nullptr;
        if (found) text = single->textStringConst();
        // The text has to be copied before the close, since textStringConst points into the
        // entity.
        entity->close();
        if (found) break;
    }
    delete it;
}

void ConvertToPlanTrees(const AcDbObjectIdArray& refIds, int mode, const CString& unifiedName)
{
    AcDbObjectIdArray all;
    dist_blk_getBySameName(refIds, all);
    CreateLayer(greenlayers::kLibraryGroup, greenlayers::kPlanTree);
    LayerParam planTree;
    GetLayerParam(greenlayers::kLibraryGroup, greenlayers::kPlanTree, planTree);
    AcDbObjectIdArray named;
    for (int i = 0; i < all.length(); ++i) {
        AcDbObjectId record;
        dist_rcd_getId(all[i], record);
        if (record.isNull()) continue;
        // The layer change comes before the duplicate check because it concerns the reference, not
        // the definition: three references of two definitions give three moves but two names.
        ChangeEntLayer(all[i], planTree.layerName);
        if (named.contains(record)) continue;
        named.append(record);
        // Fresh for each definition, so a block without text gets an empty name and not that of
        // the block before it.
        CTreeXdata tree;
        if (mode == kNameUnified)
            tree.text1 = unifiedName;
        else if (mode == kNameByBlock)
            tree.text1 = dist_rcd_getName(record);
        else
            FirstTextOfBlock(record, tree.text1);
        tree.SetTo(record);
    }
}
