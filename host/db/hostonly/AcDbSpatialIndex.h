#pragma once
// The entities a pick, window or fence can meet, from an index of the spaces' entities by plan box that the
// database keeps current: what the editor's selection looks at instead of every entity.
#include <vector>

#include "db/AcDbObjectId.h"

class AcDbDatabase;

// The live entities of the database's model and paper space whose plan box (their extents and the plan
// geometry selection tests look at) meets the box from (x0, y0) to (x1, y1), in creation order. An entity
// open for write is left out, as it is from a pick.
std::vector<AcDbObjectId> acdbSpaceEntitiesMeeting(AcDbDatabase* db, double x0, double y0, double x1, double y1);
