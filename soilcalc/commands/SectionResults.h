#pragma once
// Results of a region's sections: one section drawing per section (K37_HDMT) and the section method's
// earthwork table (K37_DMTF).
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"

struct SampleIndex;

// The mean distance from ten points of section A to the line of section B (probes along A's normal); 0 when
// no probe meets B or either is no LINE.
int GetSectionSpacing(AcDbObjectId a, AcDbObjectId b, double& spacing);
// Fill and cut areas of section k of the list, and its spacing to section k + 1 (0 for the last); 0 when the
// spacing, the samples or the length cannot be had.
int GetZrAndSjHeight(const AcDbObjectIdArray& sections, int k, const SampleIndex& index, double& fill, double& cut,
                     double& spacing);

void cmdSectionDrawings();  // K37_HDMT
void cmdSectionTable();     // K37_DMTF
