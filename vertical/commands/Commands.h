#pragma once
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
