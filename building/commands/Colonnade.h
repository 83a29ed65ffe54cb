#pragma once
// Colonnade columns: short wide polylines extruded by the height, shown as filled rectangles or discs.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

// One column of width w and depth d (along Y before the turn by the angle) at the point; its id joins ids.
void DrawColonnadeColumn(int shape, AcGePoint3d point, double w, double d, double h, double angle,
                         AcDbObjectIdArray& ids);
// The grid of rows × columns (row spacing a along Y, column spacing b along X) from an asked insertion point,
// with one line per row and per column, all grouped.
void DrawColonnadeArray(int shape, double w, double d, double h, int rows, int columns, double a, double b);
