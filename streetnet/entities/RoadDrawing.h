#pragma once
// Helpers the road entities share inside streetnet.
class AcDbPolyline;
class AcGiWorldDraw;

// Draws the polyline's segments as primitives, in the context's current colour.
void DrawPline(AcGiWorldDraw* mode, const AcDbPolyline* pPline);
// Sets the module-wide explode flag that Zph_Road::testfun reads.
void MarkRoadExploded();
