#pragma once
// Interactive drawing of a lightweight polyline in the current space for any plug-in's command. DrawD runs
// the polyline jig; DrawD1 and DrawDnew are plain loops of straight segments with undo and close, DrawDnew
// starting from the caller's point. With the close switch set a result of three or more vertices is closed.
// None answers anything: the caller tests the id (see each function for when it is null).
#include "base/BaseExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

// Null when nothing was drawn, the input was cancelled, or the close switch found fewer than three vertices
// (that polyline is erased).
BASE_EXPORT void DrawD(AcDbObjectId& id, int close);
// The id is left as it was when no start point is given; null when only the start point was given.
BASE_EXPORT void DrawD1(AcDbObjectId& id, int close);
BASE_EXPORT void DrawDnew(AcGePoint3d start, AcDbObjectId& id, int close);
