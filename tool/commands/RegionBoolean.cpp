/*
 * Builds the regions in memory from the curves that qualify, folds them one by one into the first,
 * and gives that one to the database. Order matters for a subtraction: with A, B and C the result
 * is A minus B minus C.
 */
#include "tool/commands/RegionBoolean.h"

#include <vector>

#include "base/entity/EntityOps.h"
#include "db/AcDbOpen.h"
#include "db/AcDbRegion.h"

void RegionBoolean(AcDbObjectIdArray curveIds, AcDb::BoolOperType operation, AcDbObjectId& regionId, int eraseCurves)
{
    std::vector<AcDbRegion*> regions;
    for (AcDbObjectId id : curveIds) {
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenObject(pEnt, id, AcDb::kForRead) != Acad::eOk) continue;
        AcDbVoidPtrArray curves, made;
        curves.append(pEnt);
        // A result of several regions is refused and freed, since they have no owner yet.
        const bool ok = AcDbRegion::createFromCurves(curves, made) == Acad::eOk && made.length() == 1;
        pEnt->close();
        if (!ok) {
            for (void* p : made) delete static_cast<AcDbRegion*>(p);
            continue;
        }
        regions.push_back(static_cast<AcDbRegion*>(made[0]));
        if (eraseCurves) DeleteEnt(id);
    }
    if (regions.empty()) return;
    for (size_t i = 1; i < regions.size(); ++i) {
        regions[0]->booleanOper(operation, regions[i]);
        // The operand never enters the database, so it must be freed here.
        delete regions[i];
    }
    AddEntToDb(regions[0], regionId);
}
