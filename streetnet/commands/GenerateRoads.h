#pragma once
// Road generation: selected curves become roads of one cross-section, broken at every crossing and linked
// at every node.
#include "streetnet/core/RoadBoardParam.h"
#include "db/AcDbObjectId.h"

class CRoadParam;

// The module's current road display settings, given to every road a command makes.
CRoadParam& CurrentRoadParam();

// Turns the curves (in this order) into roads, erases them, breaks the new roads at their crossings with
// every road of the drawing and links every node with corner radii from the radius table (15.0 when it is
// empty). The road reactors are off meanwhile. Returns the number of roads made before breaking.
int GenerateRoadsFromCurves(const AcDbObjectIdArray& curves, const CRoadBoardParam& param);

// K37_DLSC.
void cmdGenerateRoads();
