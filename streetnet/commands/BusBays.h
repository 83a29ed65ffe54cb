#pragma once
// K37_HZCG puts bus bays on picked roads, on the side of the pick; K37_CGFZ moves bays to the other side.
void cmdDrawBusBay();
void cmdFlipBusBays();
