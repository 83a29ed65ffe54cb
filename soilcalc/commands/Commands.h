#pragma once
// The bodies of soilcalc's commands, as the command table calls them.

void cmdDrawRegionBoundary();    // K37_DRAWTFBJ
void cmdDrawRetainingWall();     // K37_DRAWDTQ
void cmdDrawSquareGrid();        // K37_DRAWTFWG
void DefineRegion();             // K37_tfqy
void cmdProcessGrid();           // K37_WGCL
void cmdEditCornerElevations();  // K37_XGBG
void cmdSetCornerTextHeight();   // K37_TZZG
void cmdPolygonGrid();           // K37_TFWG
