#pragma once
// Water features: the revetment (a band with a stone edge 0.4 × width wide on one side and a thin line on
// the other), from a start point or along a picked curve, and free-hand ponds smoothed into spline-fit
// outlines.
#include "db/AcDbObjectId.h"

class AcDbPolyline;

// The two sides of the centre polyline in the current space: the +width/2 side wide with plusWide set, the
// other one wide otherwise. Their ids, the +width/2 side first.
AcDbObjectIdArray AppendRevetment(AcDbPolyline* centre, double width, bool plusWide);

// K37_SMBA and SSCT.
void cmdRevetment();
void cmdPond();
