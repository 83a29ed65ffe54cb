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
// K37_GM: shrub outlines from picked or drawn boundaries, hatched by kind, until the user stops.
void cmdShrubs();
// K37_LLHZ: hedges along picked or drawn centre lines, on the hedge layer.
void cmdHedges();
// K37_SL: forest outlines, picked or drawn, hatched when evergreen, each holding the species list.
void cmdForests();
// K37_SZTJ: the dialog, then the table at a picked point on the species-table layer.
void cmdSpeciesTable();
// K37_SZZH: the selected references and all of their blocks' become plan trees.
void cmdConvertPlanTrees();
// K37_TJL: edge lines and grouped tread lines along the centre line, on the stepped-path layer.
void cmdSteppedPath();
// K37_SSL and K37_TBL: the dialog in its mode, then the blocks along the path.
void cmdGravelPath();
void cmdSteppingPath();
// K37_SZBZ, K37_DKBZ, K37_CLBZ: tree labels through the modeless dialog, single labels, a chain label.
void cmdTreeLabels();
void cmdSingleTreeLabels();
void cmdChainTreeLabel();
// K37_SZSF, K37_DKSF, K37_DXSF.
void cmdScaleTrees();
void cmdScaleTreeDynamically();
void cmdScaleTreesToDiameter();
// K37_SZDY: the species of a selection, trees and hatches, renamed in the list.
void cmdDefineSpecies();
