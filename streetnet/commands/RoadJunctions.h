#pragma once
// Junction commands: a four-way crossing (K37_SZJC), a corner (K37_BJC), a straight continuation
// (K37_DYJ), new corner radii (K37_XGBJ), arc or square corners (K37_YQHZ), and merging road pieces
// (K37_DLHB).
void cmdCrossJunction();
void cmdCornerJunction();
void cmdStraightJunction();
void cmdModifyCornerRadius();
void cmdConvertCornerShape();
void cmdMergeRoads();
