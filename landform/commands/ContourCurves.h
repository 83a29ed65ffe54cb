#pragma once
// The elevation a contour carries in its own geometry (a polyline's elevation, the z of its points or
// centre), read and written for every kind of curve the contour commands take.
#include "db/AcDbObjectId.h"
#include "sys/CString.h"

// Moves the entity to the layer and gives it the elevation: 1 when it is a curve whose geometry took it,
// 0 for an entity that is no curve (left as it was, layer included) or that cannot be opened. A spline
// made from control points only gets the z on every control point, an ellipse on its centre.
int SetCurveElevation(AcDbObjectId id, double z, const CString& layerName);
// The entity's layer and elevation: a line's mid height, a 3D polyline's last vertex, a spline's first fit
// point (its first control point without fit data); z stays as given for any other entity, and both stay
// when the entity cannot be opened.
void GetCurveElevation(AcDbObjectId id, CString& layerName, double& z);
// The variant's contour layer name (natural 1 or design 0), the layer made in the drawing when missing.
CString ContourLayer(int natural);
// Says how many entities were no curves and kept their layer (nothing when none).
void ReportNoCurves(int count);
