#pragma once
// The command bodies of green that the command table names.

// The ten "YL" commands: nothing.
void cmdNothing();
// The block library pane at the named plan trees, the scenic-feature and the service-facility legends.
void cmdNamedPlanTrees();
void cmdScenicFeatures();
void cmdServiceFacilities();
// K37_QYBS, K37_FLOWER, K37_ZC: trees of the chosen species, flowers and bamboo filling an outline.
void cmdAreaTrees();
void cmdFlowers();
void cmdBamboo();
// K37_DZCP: lawn symbols by dragging.
void cmdLawnSymbols();
// LLTJ: the number, total length, average width and area of the selected hedges that carry their record.
void cmdHedgeStatistics();
