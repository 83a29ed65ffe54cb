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
// Fills and door openings.
void cmdBuildingHatch();  // JZHATCH
void cmdDoorOpening();    // DRAWMD
// KZJZ and BZYT.
void cmdNothing();
