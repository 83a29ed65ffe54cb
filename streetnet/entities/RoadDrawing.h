#pragma once
// Helpers the road entities share inside streetnet.
#include "db/AcDbObjectId.h"
#include "db/AcadErrorStatus.h"

class AcDbPolyline;
class AcGiWorldDraw;

// Draws the polyline's segments as primitives, in the context's current colour.
void DrawPline(AcGiWorldDraw* mode, const AcDbPolyline* pPline);
// An open that failed only because the object is open elsewhere just now (it is still there).
bool OpenElsewhere(Acad::ErrorStatus es);
// A bay id whose open gave es stays in its road's list: a bay, one open elsewhere just now, or a bay of a newer
// version that opens as a proxy (it draws nothing, and a program that knows the version finds it again).
bool KeepsBayId(AcDbObjectId id, Acad::ErrorStatus es);
// Sets the module-wide explode flag that Zph_Road::testfun reads.
void MarkRoadExploded();
