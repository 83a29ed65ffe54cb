#pragma once
// Road cross sections drawn beside the plan: K37_DHDM one from the road drawing dialog's bands, K37_HDM one
// per section symbol name, stacked below the user origin; each run's sections are dragged into place together.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

void cmdDrawSectionFromTemplate();
void cmdDrawSectionsAtSymbols();

// The section of one road with its top line's left end at the origin: profile, trees and lamps, the band
// dimensions in metres, their total and the title "<name>-<name> 道路横断面". Widths are the nine bands in
// cross order (left sidewalk, slow lane, separator, carriageway, median, then the right ones inwards out).
// Every entity made goes to ids; the result is the next section's origin, 20 section units lower.
AcGePoint3d PlotRoadSection(AcGePoint3d origin, int decimals, int boardType, AcDbObjectId style, CString name,
                            AcDbObjectId tree, AcDbObjectId lamp, AcDbObjectId kerbLamp, const double (&widths)[9],
                            AcDbObjectIdArray& ids);

// One aligned dimension from p1 to p2 with its line `offset` below them, its text the distance in metres.
AcDbObjectIdArray& DrawSectionDimension(AcDbObjectIdArray& ids, AcGePoint3d p1, AcGePoint3d p2, double offset,
                                        int decimals, double size, AcDbObjectId style, double metre);
