#pragma once
// The entities a pick, window or fence can meet, from an index of the spaces' entities by plan box that the
// database keeps current, and those a type or layer filter can pass, from an index by class and layer: what
// the editor's selection looks at instead of every entity.
#include <functional>
#include <vector>

#include "db/AcDbObjectId.h"

class AcDbDatabase;
class AcRxClass;

// The live entities of the database's model and paper space whose plan box (their extents and the plan
// geometry selection tests look at) meets the box from (x0, y0) to (x1, y1), in creation order. An entity
// open for write is left out, as it is from a pick.
std::vector<AcDbObjectId> acdbSpaceEntitiesMeeting(AcDbDatabase* db, double x0, double y0, double x1, double y1);
// The live entities of the database's model and paper space whose class and layer pass the tests (a null
// test passes all), in creation order; each test is asked once for each class or layer the entities have.
std::vector<AcDbObjectId> acdbSpaceEntitiesOf(AcDbDatabase* db, const std::function<bool(const AcRxClass*)>& classTest,
                                              const std::function<bool(const ACHAR*)>& layerTest);
