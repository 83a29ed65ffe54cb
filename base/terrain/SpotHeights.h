#pragma once
// The elevation of a plan point estimated from scattered spot heights without a triangulation:
// the fallback for points that lie outside the triangulated surface.
#include "ge/AcGe.h"
#include "base/terrain/DtmExport.h"

// Takes the nearest spot in each of eight π/4 sectors around the point and blends their
// elevations with weights 1/d; a spot nearer than 0.01 gives its elevation outright. 0 with fewer
// than 3 spots (the point unchanged), else 1 with the point's z set (0 when no spot has a usable position).
DTM_EXPORT int GetPtHeightByArr(const AcGePoint3dArray& spots, AcGePoint3d& point);
