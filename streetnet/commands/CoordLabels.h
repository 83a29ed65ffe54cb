#pragma once
// K37_ZBBZ places coordinate labels one by one with the jig or at every road junction at once; K37_XGZB changes
// one property of many labels. Both keep their settings for as long as the module is loaded.
#include "db/AcDbObjectId.h"

void cmdLabelRoadCoordinates();
void cmdEditCoordLabels();
// The labels picked ("VX_COORD"), or every label of the drawing on Enter; false when none was selected.
bool SelectCoordLabels(AcDbObjectIdArray& ids);
