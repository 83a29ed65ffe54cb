#pragma once
// Section symbols across roads (K37_DMFH: their size, on every road, on picked roads) and free section lines
// with a break mark (K37_HDMX).
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

void cmdDrawSectionSymbols();
void cmdDrawSectionLine();
// Two bars outside the road's outer edges at the centre-path point closest to the point, square to the road,
// each with the name beside it (texts tied to the road and to each other); 0 when the road or its path cannot
// be read.
int PlaceSectionSymbol(AcDbObjectId roadId, AcGePoint3d point, double height, double length, double width,
                       CString name);
// The six vertices of a section line from p1 to p2 with the break mark (a along, b across) at its middle.
void SectionLineVertices(const AcGePoint3d& p1, const AcGePoint3d& p2, double a, double b, AcGePoint3d out[6]);
