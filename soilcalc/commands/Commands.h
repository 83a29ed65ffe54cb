#pragma once
// The bodies of soilcalc's commands, as the command table calls them.

void cmdDrawRegionBoundary();    // K37_DRAWTFBJ
void cmdDrawRetainingWall();     // K37_DRAWDTQ
void cmdDrawSquareGrid();        // K37_DRAWTFWG
void cmdDefineRegion();          // K37_tfqy
void cmdProcessGrid();           // K37_WGCL
void cmdEditCornerElevations();  // K37_XGBG
void cmdSetCornerTextHeight();   // K37_TZZG
void cmdPolygonGrid();           // K37_TFWG
void cmdCutHole();               // K37_WGWK
void cmdMergeCells();            // K37_WGHB
void cmdMergeRows();             // K37_HBH
void cmdMergeColumns();          // K37_HBL
void cmdQueryCell();             // K37_WGCX
void cmdQueryCorner();           // K37_JDCX
void cmdTestCell();              // K37_TESTTFWG
void cmdTestTriangles();         // K37_TESTCREATESJX
void cmdTestCellTriangles();     // K37_TESTSJXJ
void cmdGroundProfile();         // K37_TFPM
