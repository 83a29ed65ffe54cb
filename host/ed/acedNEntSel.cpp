// Picks that go down into block references: the nested entity under the pick point, the transform
// from its block to the world and the references that hold it.
#include <vector>

#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "ed/acedSelection.h"
#include "ed/internal/Selection.h"

using namespace hosted;

namespace {

// Deeper than any drawing nests its blocks; stops a block that holds a reference to itself.
const int kMaxDepth = 64;

struct NestedPick {
    AcDbObjectId entity;
    AcGeMatrix3d xform;              // the entity's block to the world
    std::vector<AcDbObjectId> refs;  // the containing references, the outermost first
};

std::vector<AcDbObjectId> blockEntities(const AcDbObjectId& blockId)
{
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return ids;
    const AcDbObjectIdArray& all = block->entityIds();
    ids.assign(all.begin(), all.end());
    block->close();
    return ids;
}

// Goes into the reference at refId (reached through pick.refs with pick.xform) and fills in the newest
// entity of its block under the world point; a nested reference is gone into in turn. False when the
// pick meets none of the block's geometry.
bool descend(const AcDbObjectId& refId, const AcGePoint3d& at, double tol, NestedPick& pick)
{
    if (static_cast<int>(pick.refs.size()) >= kMaxDepth) return false;
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, refId, AcDb::kForRead) != Acad::eOk) return false;
    const AcGeMatrix3d xform = pick.xform * ref->blockTransform();
    const AcDbObjectId blockId = ref->blockTableRecord();
    ref->close();
    const double scale = xform.scale();
    if (!(scale > 0)) return false;
    const AcGePoint3d local = xform.inverse() * at;
    const double localTol = tol / scale;
    std::vector<AcDbObjectId> ids = blockEntities(blockId);
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {  // the newest is drawn on top
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, *it, AcDb::kForRead) != Acad::eOk) continue;
        const bool shown = !AcDbAttributeDefinition::cast(ent);
        const bool hit = shown && hitAt(ent, local, localTol);
        const bool nested = AcDbBlockReference::cast(ent) != nullptr;
        ent->close();
        if (!hit) continue;
        NestedPick inner{*it, xform, pick.refs};
        inner.refs.push_back(refId);
        if (nested && !descend(*it, at, tol, inner)) continue;
        pick = inner;
        return true;
    }
    return false;
}

void setRows(const AcGeMatrix3d& m, ads_point rows[4])
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) rows[r][c] = m(c, r);
}

resbuf* referenceList(const std::vector<AcDbObjectId>& outerFirst)
{
    resbuf* head = nullptr;
    for (const auto& id : outerFirst) {  // each goes in front, so the innermost ends up first
        ads_name name;
        if (acdbGetAdsName(name, id) != Acad::eOk) continue;
        resbuf* rb = acutNewRb(RTENAME);
        rb->resval.rlname[0] = name[0];
        rb->resval.rlname[1] = name[1];
        rb->rbnext = head;
        head = rb;
    }
    return head;
}

}  // namespace

int acedNEntSel(const ACHAR* prompt, ads_name entres, ads_point ptres, ads_point xformres[4], resbuf** refstkres)
{
    int rc = acedEntSel(prompt, entres, ptres);
    if (rc != RTNORM) return rc;
    NestedPick pick;
    const AcDbObjectId picked = idFromName(entres);
    if (descend(picked, AcGePoint3d(ptres[X], ptres[Y], ptres[Z]), pickTolerance(), pick)) {
        ads_name name;
        if (acdbGetAdsName(name, pick.entity) == Acad::eOk) {
            entres[0] = name[0];
            entres[1] = name[1];
        } else {
            pick = NestedPick{};
        }
    }
    setRows(pick.xform, xformres);
    if (refstkres) *refstkres = referenceList(pick.refs);
    return rc;
}

int acedNEntSelP(const ACHAR* prompt, ads_name entres, ads_point ptres, int, ads_matrix xformres, resbuf** refstkres)
{
    int rc = acedEntSel(prompt, entres, ptres);
    if (rc == RTNORM) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) xformres[r][c] = (r == c) ? 1.0 : 0.0;
        if (refstkres) *refstkres = nullptr;
    }
    return rc;
}
