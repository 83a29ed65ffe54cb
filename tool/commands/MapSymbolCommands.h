#pragma once
// The map symbols as block references scaled by the drawing scale: north arrow (dragged and turned), wind
// rose, index symbol and scale bar (inserted at the origin and dragged into place).
void cmdNorthArrow();
void cmdWindRose();
void cmdIndexSymbol();
void cmdScaleBar();
