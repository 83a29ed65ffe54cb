#pragma once
// Hedges: a closed, slightly wavy outline of the hedge's width around its centre line, hatched with the
// hedge pattern, carrying its length and width ("绿篱数据") for the statistics.
#include "db/AcDbObjectId.h"
#include "sys/CString.h"

// A new closed outline in the current space: side A (−width/2) every 5 and its end, then side B (+width/2)
// backwards, then the first point again. 0 when a side is not exactly one curve or the sides would ask for
// more points than the bound (both said on the command line).
int BuildHedgeOutline(AcDbObjectId centre, double width, AcDbObjectId& outline);
// Replaces the outline by its wavy form (a random bulge of 0 … 0.9 every spacing) and hatches it with the
// pattern at 45°; the user may retry with another scale, which stays in the variable. False, the outline
// left as it was, when no wavy form could be made (a spacing beyond the bound is said).
bool HatchHedge(AcDbObjectId& outline, double spacing, double& scale, const CString& pattern);
