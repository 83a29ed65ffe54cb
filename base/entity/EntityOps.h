#pragma once
// Everyday handling of entities: adding to the drawing, erasing, changing properties, highlighting,
// moving, scaling, grouping, rectangles and polylines from point lists, a screen marker, and small
// measurements. Pointer forms work on an entity the caller holds open for write and open nothing;
// id forms open, act and close, and do nothing (or answer 0) when the object cannot be opened.
#include "base/BaseExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

class AcDbEntity;
class AcDbPolyline;

// Appends the entity to the owner (null: the current space), then closes owner and entity: 1. When the
// owner cannot be opened the answer is 0 and the entity still belongs to the caller.
BASE_EXPORT int AddEntToDb(AcDbEntity* pEnt, AcDbObjectId& id, AcDbObjectId ownerId = AcDbObjectId::kNull);
BASE_EXPORT int DeleteEnt(AcDbObjectId id);
BASE_EXPORT void dist_ent_del(AcDbObjectIdArray ids);
// Deletes the objects of the array that belong to no database.
BASE_EXPORT void dist_ent_del(AcDbVoidPtrArray ents);
BASE_EXPORT void deleteEntArr(AcDbVoidPtrArray ents);

BASE_EXPORT void ChangeEntColor(AcDbObjectId id, int colorIndex);
BASE_EXPORT void ChangeLineType(AcDbObjectId id, CString lineType, double lineTypeScale);
BASE_EXPORT void ChangePlineWidth(AcDbObjectId id, double width);
BASE_EXPORT void ChangeEntLayer(AcDbObjectId id, CString layerName);
BASE_EXPORT void dist_ent_ChangeLayer(AcDbObjectId id, CString layerName);

BASE_EXPORT void dist_ent_highlight(AcDbObjectId id);
BASE_EXPORT void dist_ent_highlight(AcDbObjectIdArray ids);
BASE_EXPORT void dist_ent_unhighlight(AcDbObjectId id);
BASE_EXPORT void dist_ent_unhighlight(AcDbObjectIdArray ids);

BASE_EXPORT void MoveEntity(AcDbEntity*& pEnt, AcGeVector3d offset);
BASE_EXPORT void MoveEntity(AcDbObjectIdArray ids, AcGeVector3d offset);
BASE_EXPORT void MoveEntity(AcArray<AcDbEntity*>& ents, AcGeVector3d offset);
BASE_EXPORT void dist_ent_move(AcDbObjectIdArray ids, AcGeVector3d offset);

BASE_EXPORT int ScaleEnt(AcGePoint3d basePoint, AcDbEntity* pEnt, double factor);
BASE_EXPORT int ScaleEnt(AcGePoint3d basePoint, AcDbObjectId id, double factor);
BASE_EXPORT void ScaleEnt(AcGePoint3d basePoint, AcDbObjectIdArray ids, double factor);
BASE_EXPORT int dist_ent_scale(AcGePoint3d basePoint, AcDbEntity*& pEnt, double factor);
BASE_EXPORT int dist_ent_scale(AcGePoint3d basePoint, AcDbObjectId id, double factor);

BASE_EXPORT void makegroup(AcDbObjectIdArray ids);

// Closed rectangle from the lower-left corner counter-clockwise, in the current space.
BASE_EXPORT AcDbObjectId DrawRect(AcGePoint3d corner1, AcGePoint3d corner2);
BASE_EXPORT void DrawPolyline(AcGePoint2dArray points, AcGeDoubleArray bulges, AcDbObjectId& id);
BASE_EXPORT void DrawPolyline(AcGePoint3dArray points, AcGeDoubleArray bulges, AcDbObjectId& id);
// Fills a polyline outside the drawing (made when null); the points go in front of its own vertices.
BASE_EXPORT void DrawPolyline(AcGePoint3dArray points, AcGeDoubleArray bulges, AcDbPolyline*& pPline);

// A 20-pixel square with a cross around the point, as temporary vectors.
BASE_EXPORT void dist_vert_highlight(AcGePoint3d point);

// Geometric extents, maximum corner first.
BASE_EXPORT int GetEntExt(AcDbEntity* pEnt, AcGePoint3d& maxPoint, AcGePoint3d& minPoint);
BASE_EXPORT int GetEntExt(AcDbObjectId id, AcGePoint3d& maxPoint, AcGePoint3d& minPoint);
BASE_EXPORT int GetCurveLength(AcDbObjectId id, double& length);
BASE_EXPORT int GetCurveArea(AcDbObjectId id, double& area);
// The first area less the others (an outer boundary and its holes).
BASE_EXPORT int GetCurveArea(AcDbObjectIdArray ids, double& area);
BASE_EXPORT int ptOnIntity(AcDbObjectId curveId, AcGePoint3d point);

// For the interactive polyline commands.
int closePolylineIfPolygon(AcDbObjectId plineId);
int getLastSegmentAngle(AcDbObjectId plineId, double& angle);
