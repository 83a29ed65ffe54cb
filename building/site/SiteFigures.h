#pragma once
// What the indicator table measures in the drawing.
#include "building/core/Indicators.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

// Floor areas, footprints and average floors of every building of the drawing (no boundary test), in
// square metres in a millimetre drawing too.
void SumBuildingFigures(BuildingFigures& figures);
// The outer outlines of the roads whose centre path starts and ends inside the boundary.
void SumRoadArea(AcDbObjectId boundaryId, double& area);
// Polylines and circles on the greenery layers whose start point lies inside the boundary, and plan trees
// (discs of half their width) whose lower left corner does.
void SumGreeneryArea(AcDbObjectId boundaryId, double& area);
// A framed cell with its text centred, split in two lines at the first "*".
void DrawTableCell(AcGePoint3d topLeft, double width, double height, CString text, double textHeight,
                   AcDbObjectId style);
