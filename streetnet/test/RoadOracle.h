#pragma once
// An independent check of the road network for the tests (in process and in the test plug-in).
#include <string>

#include "db/AcDbObjectId.h"

// The network as it stands in model space, checked on its own terms: every link names a live road whose end
// lies within the node tolerance of the linking end, and links are reciprocal under the side convention (a joint
// on both roads; a left corner answered by the neighbour's right corner). Empty when consistent, else one line
// per fault.
std::string NetworkFaults();
// The live roads of model space in creation order.
AcDbObjectIdArray ModelRoads();
