#pragma once
// The greened areas by kind: closed outlines (lightweight polylines and circles) on the planting layers,
// plan trees as circles of their width, and the table of areas and shares.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

// The area of the outlines on the layer (those above 0.001), with includeTrees also the references as
// circles of their extents' width.
void AreaOnLayer(const CString& layerName, int includeTrees, double& area);
// One row of three bordered cells of widths w, w and 2 w: the name, the area and its share of the total.
void AreaTableRow(const CString& name, double area, double total, const AcGePoint3d& topLeft, double columnWidth,
                  double rowHeight, double textHeight, AcDbObjectIdArray& ids);
// K37_LHTJ: the seven areas printed, and the table at a picked point when there is any green.
void cmdGreenAreas();
