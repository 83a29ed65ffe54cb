#pragma once
// Where the tick and the text of one chainage label go: the line's normal folded into the upper half plane,
// so that labels on a line read the same whichever way it was drawn.
#include "ge/AcGe.h"

struct ChainageLabelPlace {
    AcGePoint3d tickFrom, tickTo;
    AcGePoint3d textAt;
    int horizontal = 0, vertical = 0;  // the host's text modes
    double rotation = 0;
};

// The angle of the derivative turned a quarter turn anticlockwise, in [0, 2π).
double NormalAngle(const AcGeVector3d& derivative);

// Placement 0: the tick of the length centred on the line with the text along it, its bottom on the tick;
// placement 1: the tick on one side with the text beyond its free end.
ChainageLabelPlace PlaceChainageLabel(const AcGePoint3d& at, double normalAngle, int placement, double tickLength);
