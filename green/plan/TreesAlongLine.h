#pragma once
// A row of trees along a curve: on a copy of it offset to the side the user points at, a circle or a tree
// every spacing, the first half a spacing from the start.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

struct TreeRowSettings {
    int kind = 0;  // 0: circles of half the spacing, 1: the tree block
    CString name;  // the tree block, imported from the drawing path when the drawing lacks it
    CString drawingPath;
    double offset = 1.0;
    double spacing = 7.0;
    double diameter = 5.0;
};

// 1 when the point projects onto the curve; left is 1 when it lies left of the curve's direction there.
int PickSideOfCurve(AcDbObjectId curveId, const AcGePoint3d& point, int& left);
// Asks "\n方向:" from the base point when there is an offset, then plants along every piece of the path.
void PlaceTreesAlongCurve(AcDbObjectId curveId, const AcGePoint3d& basePoint, const TreeRowSettings& settings);
