#pragma once
// Buildings made from outline polylines, and the generation dialog's show step.
#include "db/AcDbObjectId.h"

class AcDbPolyline;
class CDrawBuildingDlg;

// Creates the dialog on first use (modeless, no parent), brings its length fields into the drawing's unit
// and shows it.
void ShowGenerationDialog();
// A new building from a polyline of three or more vertices with the dialog's values, appended to the
// current space on the current layer; null for a shorter polyline.
AcDbObjectId MakeBuilding(CDrawBuildingDlg& dialog, const AcDbPolyline* pOutline);
