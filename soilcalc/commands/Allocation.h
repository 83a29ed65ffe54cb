#pragma once
// Planning where soil goes: allocation regions with their net volumes, allocation arrows with volume and haul
// distance, the extreme cells of every earthwork region, and the view of the layers that matter for it.
#include "db/AcDbObjectId.h"

// Σ|cut| − Σ|fill| of the cells whose label block stands inside the allocation region.
double AllocationNetVolume(AcDbObjectId region);

void cmdAllocationRegions();     // K37_TPQY
void cmdLabelAllocation();       // K37_QYBZ
void cmdRefreshAllocation();     // K37_BZGX
void cmdAllocationArrows();      // K37_TFTP
void cmdExtremePoints();         // K37_JXD
void cmdShowAllocationLayers();  // K37_TXQL
