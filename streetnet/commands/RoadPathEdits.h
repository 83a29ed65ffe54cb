#pragma once
// Road path editing: replacing a road's centre path (K37_XGLJ), filleting the bend between two of its
// segments (K37_ZXYH), adding vertices (K37_TJJD), removing the vertices in a window, straightening roads
// or cleaning their paths (K37_SCJD, SDYD).
void cmdReplaceRoadPath();
void cmdFilletRoadSegments();
void cmdAddRoadVertex();
void cmdDeleteRoadVertex();
void cmdRefreshRoadPaths();
