#pragma once
// The command bodies of parcel that the command table names: parcels, their graph, labels and fills.

// draw, slt, pointslt, K37_ZBGL.
void cmdDrawParcel();
void cmdSelectParcel();
void cmdPointParcels();
void cmdTieLabels();
