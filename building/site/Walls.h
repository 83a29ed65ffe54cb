#pragma once
// Site walls: a lightweight polyline (the wall line) with the wall height as its thickness, the wall record
// "围墙数据" {type, side, elements} and elements every 10 S along one side: ticks (0), square piers (1), bars
// (2), bars and large ticks alternating (3); the elements and the line (last) form one group.
#include "db/AcDbCurve.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

// The xy direction of the curve at a point on it, in [0, 2π); 0 when the curve cannot be opened or has no
// derivative there.
int GetCurveDirAngle(AcGePoint3d point, AcDbObjectId curveId, double& angle);
int GetCurveDirAngle(AcGePoint3d point, AcDbCurve* pCurve, double& angle);
// side 1 when the point lies left of the line's vertex order, 0 right; for a closed line 1 means inside when
// it runs counter-clockwise. Answers 0 when the side cannot be judged.
int JudgePtWithPline(AcDbObjectId lineId, AcGePoint3d point, int& side);

void AddWallTick(AcGePoint3d start, AcGePoint3d end, double thickness, double width, AcDbObjectIdArray& ids);
void AddWallPier(AcGePoint3d centre, double thickness, double size, double angle, AcDbObjectIdArray& ids);
void AddWallBar(AcGePoint3d point, double thickness, double length, double offset, AcGeVector3d direction, double angle,
                AcDbObjectIdArray& ids);
void SetPolylineThickness(AcDbObjectId id, double thickness);

// Generates the wall on an existing lightweight polyline (anything else is left unchanged); the elements
// of an earlier wall on it are erased first.
void BuildWall(double height, int type, AcDbObjectId wallId, int side);
// A drawn (selectExisting 0) or picked line, the side point, then the wall.
void DrawWall(double height, int type, int selectExisting);

// The gate opening of a picked wall between two points on it (object snap on meanwhile).
void DrawWallOpening();
// Gate posts at both points, the wall split there, each piece a wall of the same type, side and height.
// Nothing changes when the record, the line, a direction or the cut fails.
void WqKm(AcDbObjectId wallId, AcGePoint3d first, AcGePoint3d second);
// The pieces from the line's start to the cut nearer it and from the other cut to the end, as new
// polylines appended to ids; 0 when nothing was created.
int CutPolylineGap(AcDbObjectId lineId, AcGePoint3d first, AcGePoint3d second, AcDbObjectIdArray& ids);
