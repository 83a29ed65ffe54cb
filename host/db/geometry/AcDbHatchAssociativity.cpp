// An associative hatch follows its boundary: AcDbHatch::modified, called on the hatch as a persistent
// reactor of each boundary object when that object was changed and closed.
#include "db/AcDbHatch.h"

#include "db/AcDbOpen.h"
#include "db/geometry/AcDbCurveChains.h"

#include <algorithm>
#include <cmath>

namespace {

// The loop the objects close now, in plan; false when they do not close into exactly one loop.
bool loopOf(const AcDbObjectIdArray& ids, const AcDbObject* changed, AcGeBulgePolyline& loop)
{
    std::vector<AcDbCurveChain> all;
    for (const AcDbObjectId& id : ids) {
        std::vector<AcDbCurveChain> chains;
        if (changed && id == changed->objectId()) {
            const AcDbEntity* ent = AcDbEntity::cast(changed);
            if (!ent || !acdbCurveChains(ent, chains)) return false;
        } else {
            AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
            if (ent.openStatus() != Acad::eOk || !acdbCurveChains(ent.object(), chains)) return false;
        }
        all.insert(all.end(), chains.begin(), chains.end());
    }
    return acdbSingleLoop(all, loop);
}

}  // namespace

void AcDbHatch::modified(const AcDbObject* dbObj)
{
    if (!dbObj || !associative()) return;
    // Loops are kept in the hatch's plane; plan geometry fits a hatch lying flat.
    const bool flat = std::fabs(std::fabs(normal().z) - 1.0) < 1e-12;
    const bool flipped = normal().z < 0;
    for (int i = 0; i < numLoops(); ++i) {
        AcDbObjectIdArray ids;
        if (getAssocObjIdsAt(i, ids) != Acad::eOk || !ids.contains(dbObj->objectId())) continue;
        AcGeBulgePolyline loop;
        const bool rebuilt = flat && loopOf(ids, dbObj, loop);
        Adesk::Boolean wasWritable = false;
        if (upgradeFromNotify(wasWritable) != Acad::eOk) return;
        if (rebuilt) {
            if (flipped) {
                // Seen from below, x runs the other way and so do the arcs.
                for (AcGePoint2d& p : loop.points) p.x = -p.x;
                for (double& b : loop.bulges) b = -b;
            }
            const Adesk::Int32 type = loopTypeAt(i) | kPolyline;
            loop.bulges.setLogicalLength(loop.numVerts());
            removeLoopAt(i);
            insertLoopAt(i, type, loop.points, loop.bulges);
            setAssocObjIdsAt(i, ids);
        } else {
            setAssocObjIdsAt(i, AcDbObjectIdArray());
        }
        downgradeToNotify(wasWritable);
    }
}

void AcDbHatch::erased(const AcDbObject* dbObj, Adesk::Boolean erasing)
{
    if (!dbObj || !erasing) return;
    const AcDbObjectId gone = dbObj->objectId();
    bool holds = false;
    for (const Loop& loop : m_loops) holds = holds || loop.assocIds.contains(gone);
    if (!holds) return;
    Adesk::Boolean wasWritable = false;
    if (upgradeFromNotify(wasWritable) != Acad::eOk) return;
    bool anyLeft = false;
    for (int i = 0; i < numLoops(); ++i) {
        AcDbObjectIdArray ids;
        getAssocObjIdsAt(i, ids);
        ids.remove(gone);
        setAssocObjIdsAt(i, ids);
        anyLeft = anyLeft || !ids.isEmpty();
    }
    if (!anyLeft) setAssociative(false);
    downgradeToNotify(wasWritable);
}
