/*
 * Answers both queries with every road SelectAllRoads collects; position and distance narrow
 * nothing.
 */
#include "entities/RoadIndex.h"

#include "db/AcDbExtents.h"
#include "entities/RoadLinks.h"

void RoadsNear(const AcGePoint3d&, double, AcDbObjectIdArray& ids) { SelectAllRoads(ids); }

void RoadsNear(const AcDbExtents&, double, AcDbObjectIdArray& ids) { SelectAllRoads(ids); }
