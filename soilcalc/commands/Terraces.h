#pragma once
// Terraces (closed outlines whose elevation is the design height) with their volumes against the weighted
// mean natural height, and scarp and step boundaries with the design heights of their two sides.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

// 1 when the point lies strictly inside a closed lightweight polyline of at least 3 vertices.
int PointInRegion(AcDbObjectId outline, AcGePoint3d point);
// The mean z of the natural spot heights (地形, 原始地形离散点) inside the outline; 0 when none lies inside.
int MeanSpotHeightIn(AcDbObjectId outline, double& mean);
// The mean natural height inside the outline and its area; 0 when either cannot be had.
int TerraceStats(AcDbObjectId outline, double& mean, double& area);
void HighlightEntity(AcDbObjectId id, int flag);

void cmdTerraceBoundary();  // K37_TTBJ
void cmdTerraceVolumes();   // K37_TTTFJS
void cmdScarpBoundary();    // K37_DKTJ
