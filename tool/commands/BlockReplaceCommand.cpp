/*
 * Swaps picked block references for references to one library block. The command brings the block
 * into the drawing once, then passes each picked id of every selection to ReplaceReference. That
 * function adds the new reference before it deletes the old one, so a failed addition leaves the
 * old one in place.
 */
#include "tool/commands/BlockReplaceCommand.h"

#include "base/block/BlockFiles.h"
#include "base/entity/EntityOps.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbExtents.h"
#include "db/AcDbOpen.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"

namespace {

// The old reference gives way to one of the block at the centre of its extents, on its layer, in its
// colour and with its scale factors.
void ReplaceReference(AcDbObjectId oldId, AcDbObjectId blockId)
{
    AcDbBlockReference* old = nullptr;
    if (acdbOpenObject(old, oldId, AcDb::kForRead) != Acad::eOk) return;
    AcDbExtents extents;
    const bool measured = old->getGeomExtents(extents) == Acad::eOk;
    // Extents from (0,0,0) to (10,4,0) put the new insertion point at (5,2,0). A reference whose
    // extents cannot be measured hands on its own position.
    const AcGePoint3d centre =
        measured ? extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2 : old->position();
    auto* replacement = new AcDbBlockReference(centre, blockId);
    AcDbEntity* entity = replacement;
    entity->setLayer(old->layerId());
    entity->setColor(old->color());
    replacement->setScaleFactors(old->scaleFactors());
    // All properties are copied by now. The old reference must be closed before DeleteEnt, since
    // an object still open for read cannot be opened for write.
    old->close();
    AcDbObjectId newId;
    if (AddEntToDb(replacement, newId) == 0) {
        // A reference that did not reach the drawing still belongs to this function.
        delete replacement;
        return;
    }
    DeleteEnt(oldId);
}

}  // namespace

void cmdBlockReplace()
{
    AcDbObjectId blockId;
    InSertBlockFromDwgToCurDb(g_Optbook.libraryFolder, g_Optbook.libraryItem, blockId);
    // Without the block there is nothing to insert, so the command ends before asking for a
    // selection.
    if (blockId.isNull()) return;
    const ACHAR* prompts[2] = {_T("\n选择需要被替换的图块或图块样例:"), _T("选择错误,请重新选择!")};
    while (true) {
        resbuf* filter = acutBuildList(RTDXF0, _T("INSERT"), RTNONE);
        ads_name ss;
        const int rc = acedSSGet(_T(":$"), prompts, nullptr, filter, ss);
        acutRelRb(filter);
        if (rc != RTNORM) return;
        AcDbObjectIdArray picked;
        SSToIds(ss, picked);
        acedSSFree(ss);
        if (picked.isEmpty()) return;
        for (int i = 0; i < picked.length(); ++i) ReplaceReference(picked[i], blockId);
    }
}
