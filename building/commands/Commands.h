#pragma once
// The handlers of building's commands (the command table in app/ names them).

// Generation (dialog "建筑生成").
void cmdShowGenerationDialog();  // K37_SCJZ
void cmdRunGenerationAction();   // JZSC
// Property edits.
void cmdSetFloorCount();     // K37_XGCS
void cmdSetBuildingType();   // K37_XGLX
void cmdSetFloorLabel();     // K37_CXS
void cmdExplodeBuildings();  // K37_ZKJZ
void cmdOutlineWidth();      // JZWIDTH
void cmdFillSwitch();        // JZTCKG
// Labels.
void cmdFloorLabels();     // DIMLAYERNUM
void cmdBuildingNumber();  // K37_JZBH
// Tables.
void cmdBuildingListTable();  // JZYLB
void cmdTableStyles();        // JZYILBG
void cmdLegendTable();        // JZTLZB
void cmdIndicatorTable();     // K37_JJZB
// Fills and door openings.
void cmdBuildingHatch();  // JZHATCH
void cmdDoorOpening();    // DRAWMD
// Walls, gates and site symbols.
void cmdWall();                    // HZWQ
void cmdSeeThroughWall();          // HZTTWQ
void cmdRetainingWall();           // HZDTQ
void cmdRetainingEnclosureWall();  // K37_DTQ
void cmdWallOpening();             // WQKM
void cmdFireWall();                // HZFHT
void cmdFence();                   // K37_HZLB
void cmdPit();                     // K37_CK
void cmdOilTank();                 // HZCYG
void cmdStorageYard();             // K37_DC
void cmdSubPolyline();             // TESTPLINE
void cmdParking();                 // K37_tcw
// The 3D building body.
void cmdBuildingBody();  // PMJZZSW
// Roofs.
void cmdFlatRoof();    // BZWD
void cmdSlopedRoof();  // VOSLOPWD
// Windows.
void cmdWindowLayout();  // BZCH
// Wind rose.
void cmdWindRose();  // K37_HZFMG
// Colonnades.
void cmdColonnade();  // K37_HZZL
void cmdPergola();    // K37_HZHJ
// Library shortcuts: the library pane at a folder of the block library.
void cmdPublicBuildingLibrary();  // K37_GJTK
void cmdOtherLibrary();           // QTTK
void cmdUserHousingLibrary();     // K37_YHZZ
void cmdHousingLibrary();         // K37_ZZTK
void cmdHousingDetailLibrary();   // K37_ZZXT
void cmdWindRoseLibrary();        // K37_FMGTK
void cmdAircraftLibrary();        // K37_PMFJ
void cmdShipLibrary();            // K37_PMCZ
void cmdStreetLampLibrary();      // K37_PMLD
void cmdRoadJointLibrary();       // PMLJF
void cmdStadiumLibrary();         // TYCYD
void cmdLabelledPlanLibrary();    // K37_HBZK
void cmdPlainPlanLibrary();       // K37_WBZK
void cmdNorthArrowLibrary();      // K37_ZBZTK
void cmdSportsGroundLibrary();    // K37_YDCTK
void cmdStructureLibrary();       // K37_SSTK
void cmdUserLegendLibrary();      // K37_YHTK
// KZJZ and BZYT.
void cmdNothing();
