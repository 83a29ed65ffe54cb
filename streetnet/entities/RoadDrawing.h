#pragma once
// Helpers the road entities share inside streetnet.
#include "db/AcadErrorStatus.h"

class AcDbPolyline;
class AcGiWorldDraw;

// Draws the polyline's segments as primitives, in the context's current colour.
void DrawPline(AcGiWorldDraw* mode, const AcDbPolyline* pPline);
// An open that failed only because the object is open elsewhere just now (it is still there).
bool OpenElsewhere(Acad::ErrorStatus es);
// Sets the module-wide explode flag that Zph_Road::testfun reads.
void MarkRoadExploded();
