#pragma once
// The command bodies of green that the command table names.

// The ten "YL" commands: nothing.
void EmptyCommand();
// The block library pane at the named plan trees, the scenic-feature and the service-facility legends.
void cmdNamedPlanTrees();
void cmdScenicFeatures();
void cmdServiceFacilities();
