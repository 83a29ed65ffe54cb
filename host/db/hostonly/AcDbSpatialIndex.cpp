/*
 * Answers selection queries from two indexes held in the database's implementation object, which
 * is passed along with each query. A null database gives an empty list, the same as finding
 * nothing.
 */
#include "db/hostonly/AcDbSpatialIndex.h"

#include "db/AcDbDatabase.h"
#include "db/internal/DbImpl.h"

std::vector<AcDbObjectId> acdbSpaceEntitiesMeeting(AcDbDatabase* db, double x0, double y0, double x1, double y1)
{
    if (db == nullptr) return {};
    return db->impl().spatialIndex.meeting(db->impl(), hostdb::PlanBox{x0, y0, x1, y1});
}

std::vector<AcDbObjectId> acdbSpaceEntitiesOf(AcDbDatabase* db, const std::function<bool(const AcRxClass*)>& classTest,
                                              const std::function<bool(const ACHAR*)>& layerTest)
{
    if (db == nullptr) return {};
    return db->impl().spaceEntityIndex.entities(db->impl(), classTest, layerTest);
}
