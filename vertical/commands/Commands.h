#pragma once
#include "db/AcDbObjectId.h"
#include "ge/AcGe.h"
// The command bodies of vertical that the command table names.

// Grade elevations: typed, proposed from the design surface or computed from control-point planes.
void cmdGradeElevations();

// Indoor floor elevations at picked points; typed-in numbers turned into outdoor elevations.
void cmdIndoorElevations();
void cmdNumbersToElevations();

// The block library pane at the vertical detail folders.
void cmdStepDetails();
void cmdStepWallDetails();
void cmdTrenchDetails();
void cmdRoadDetails();
void cmdRoadJointDetails();
void cmdRoadEdgeDetails();
void cmdRampDetails();
void cmdPlanterDetails();
void cmdVerticalSymbols();

// The chainage of a centre line, its label settings, and its labels along the line, at typed chainages and
// at picked points.
void cmdDefineChainage();
void cmdChainageLabelsAlong();
void cmdChainageLabelsTyped();
void cmdChainageLabelsPicked();

// Slope-protection teeth on a picked or drawn curve; the teeth of one lightweight polyline (a positive length
// on the right of its direction), grouped with it.
void cmdSlopeTeeth();
void DrawSlopeTeeth(AcDbObjectId curveId, double length, double step);

// Drainage arrows; ditch-bottom elevations and ditch slopes at points on ditch centre lines.
void cmdDrainageArrows();
void cmdDitchBottomLabels();
void cmdDitchSlopeLabels();
// The first entity selected at the point that carries the ditch record; the id stays as it was when none.
void FindDitchCentreLine(const AcGePoint3d& point, AcDbObjectId& id);

// DPBG, K37_HP, DBPS, K37_DRAWPSG, K37_PSGBZ and K37_PSGPDBZ: the commands above on their layer, which is
// current for the run and comes back on every way out.
void cmdGradeElevationsOnLayer();
void cmdSlopeTeethOnLayer();
void cmdDrainageArrowsOnLayer();
void cmdDrainageDitchesOnLayer();
void cmdDitchBottomLabelsOnLayer();
void cmdDitchSlopeLabelsOnLayer();

// Schematic cross sections of one type (0 … 7) between two picked road edges until a cancel.
void DrawSchematicSection(int type);
// RDSYHDM: the schematic cross-section dialog with the module's resources.
void cmdSchematicSections();
