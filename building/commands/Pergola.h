#pragma once
// Pergolas along a guide curve: two beams (single or closed double lines) and cross slats.
#include "ge/AcGePoint.h"

// Beams and slats along a drawn (guide mode 1, erased after) or picked guide; slats every spacing from
// half a spacing (layout 0) or at typed distances (layout 1).
void DrawPergola(int drawGuide, int singleLine, int layout, double height, double spacing, double left, double right);
// One slat across the guide at the point: 0.025 (b + c) thick, from 0.1 before the point, at the height.
void DrawPergolaSlat(AcGePoint3d point, AcGeVector3d direction, double height, double left, double right);
