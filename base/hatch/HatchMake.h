#pragma once
// Hatches made from boundary objects (associative: they follow their boundaries) or from a polyline's outline.
#include "base/BaseExport.h"
#include "db/AcCmColor.h"
#include "db/AcDbObjectId.h"
#include "db/AcadErrorStatus.h"
#include "sys/CString.h"

class AcDbHatch;
class AcDbPolyline;

// One external loop of all outer ids and one loop of all inner ids, in the current space.
BASE_EXPORT AcDbObjectId makeHatch(CString patternName, AcDbObjectIdArray outerIds, AcDbObjectIdArray innerIds,
                                   int colorIndex, double angle, double scale);
// One loop per boundary object, in the current space. The status of the failure when no hatch could be
// made (no boundary gave a loop); hatchId is then null.
BASE_EXPORT Acad::ErrorStatus dist_ent_hatch(CString patternName, AcDbObjectIdArray boundaryIds, AcCmColor color,
                                             double angle, double scale, AcDbObjectId& hatchId);
// The hatch of dist_ent_hatch before it is added to the drawing (evaluated; the caller owns it).
BASE_EXPORT AcDbHatch* BuildLoopHatch(CString patternName, AcDbObjectIdArray boundaryIds, AcCmColor color, double angle,
                                      double scale);
// A hatch in no database filling the polyline's outline (not evaluated; the caller owns it); null with fewer
// than two vertices or when the polyline cannot be opened.
BASE_EXPORT AcDbHatch* hatchPolyline(AcDbPolyline* pPline, CString patternName, int colorIndex, double scale);
BASE_EXPORT AcDbHatch* hatchPolyline(AcDbObjectId plineId, CString patternName, int colorIndex, double scale);
