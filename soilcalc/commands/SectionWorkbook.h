#pragma once
// The sections of an axis layout handed to the spreadsheet program (K37_DMDC) and rebuilt from a sheet
// (K37_DMDL), through the sheet "dm": per row the number, the station and a triple (offset from the
// section's middle, natural, design) per sample.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/AfxColl.h"

// The station of the section on the axis: 1 when they cross exactly once.
int GetDist(AcDbObjectId axis, AcDbObjectId section, double& station);
// The point at the distance along the curve and its unit direction there.
int GetPointAndDirAtDist(AcDbObjectId curve, double distance, AcGePoint3d& point, AcGeVector3d& direction);
// The point halfway along the curve; the point is left as it was when it is no curve.
void GetCurveMidPoint(AcDbObjectId curve, AcGePoint3d& point);
// Drops the entries at the end that are blank.
void TrimTrailingEmpty(CStringArray& cells);

void cmdExportSections();  // K37_DMDC
void cmdImportSections();  // K37_DMDL
