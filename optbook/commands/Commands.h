#pragma once
// The handlers of optbook's commands.

// Per-drawing values on the command line.
void cmdSetDrawingScale();
void cmdSetTextHeight();
void cmdSetLabelDecimals();
// The dialogs: system parameters, layer standard, sheet categories, shortcut keys.
void cmdEditSystemParameters();
void cmdManageLayers();
void cmdShowSheetCategories();
void cmdEditShortcutKeys();
// Frames, the companion program, coordinate relation and grids.
void cmdDrawFrame();
void cmdRunCompanionProgram();
void cmdShowCoordinateRelation();
void cmdDrawCoordinateGrid();
// Kept registered for the menus that name them; they do nothing.
void cmdSetLayers();
void cmdWcsToEcs();
