#pragma once
// K37_DLMJ: the total centre-line length and paved area of selected roads, their area outlines on request,
// and the report placed as a text.
void cmdRoadAreaStatistics();
