/*
 * Creates, changes and measures entities in the host's working database. Work on an existing
 * entity by id goes through WithOpen, which opens the object, hands it to a lambda and closes it
 * again, so no object stays open between calls and a failed open comes back as 0. The array forms
 * loop over the single forms, so one id that cannot be opened does not stop the others. New
 * entities go through AddEntToDb, which picks the owner; when it answers 0, the function that made
 * the entity has to delete it.
 */
#include "base/entity/EntityOps.h"

#include <cmath>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurve.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbExtents.h"
#include "db/AcDbGroup.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbRegion.h"
#include "ed/acedDisplay.h"
#include "ge/AcGeMatrix3d.h"

namespace {

AcDbDatabase* WorkingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// Opens the entity for write, applies the change and closes it; nothing when it cannot be opened.
template <typename T, typename F>
int WithOpen(AcDbObjectId id, AcDb::OpenMode mode, F change)
{
    // T also filters by class: the open fails when the object is not a T, so a line's id with T =
    // AcDbPolyline gives 0 and change never runs. The answer 1 means only that the object was
    // opened; a caller that needs the outcome of the change has to carry it out in a captured
    // variable, as ScaleEnt and ptOnIntity do.
    T* pObj = nullptr;
    if (acdbOpenObject(pObj, id, mode) != Acad::eOk) return 0;
    change(pObj);
    // The lambda must leave the object open, since it is closed here. An object left open for
    // write would refuse later opens.
    pObj->close();
    return 1;
}

}  // namespace

int AddEntToDb(AcDbEntity* pEnt, AcDbObjectId& id, AcDbObjectId ownerId)
{
    AcDbDatabase* pDb = WorkingDb();
    // The current space is model space or the paper space of the active layout. With no working
    // database the id stays null and the open below fails.
    if (ownerId.isNull() && pDb) ownerId = pDb->currentSpaceId();
    AcDbBlockTableRecord* pOwner = nullptr;
    // An id of any other kind, such as a line's, fails here too, before pEnt is touched.
    if (acdbOpenObject(pOwner, ownerId, AcDb::kForWrite) != Acad::eOk) return 0;
    pOwner->appendAcDbEntity(id, pEnt);
    pOwner->close();
    // An appended entity stays open for write until closed, and the next open by id would fail.
    // The caller must go on with id, not pEnt.
    pEnt->close();
    return 1;
}

int DeleteEnt(AcDbObjectId id)
{
    // An erased object no longer opens normally, so a second call with the same id answers 0.
    return WithOpen<AcDbEntity>(id, AcDb::kForWrite, [](AcDbEntity* e) { e->erase(); });
}

void dist_ent_del(AcDbObjectIdArray ids)
{
    for (int i = 0; i < ids.length(); ++i) DeleteEnt(ids[i]);
}

void dist_ent_del(AcDbVoidPtrArray ents)
{
    // Deleting through void* would run no destructor; the cast reaches the virtual one of
    // AcRxObject, so the elements must point to objects of that family. The caller's array still
    // holds the old pointers afterwards and must not be used to reach them.
    for (int i = 0; i < ents.length(); ++i) delete static_cast<AcRxObject*>(ents[i]);
}

void deleteEntArr(AcDbVoidPtrArray ents) { dist_ent_del(ents); }

void ChangeEntColor(AcDbObjectId id, int colorIndex)
{
    // Index 0 means ByBlock and 256 ByLayer, which is why the value needs 16 bits and not a byte.
    WithOpen<AcDbEntity>(id, AcDb::kForWrite,
                         [&](AcDbEntity* e) { e->setColorIndex(static_cast<Adesk::UInt16>(colorIndex), true); });
}

void ChangeLineType(AcDbObjectId id, CString lineType, double lineTypeScale)
{
    WithOpen<AcDbEntity>(id, AcDb::kForWrite, [&](AcDbEntity* e) {
        // The scale depends on the linetype being accepted, so an unknown name leaves both
        // properties as they were.
        if (e->setLinetype(lineType, true) == Acad::eOk) e->setLinetypeScale(lineTypeScale, true);
    });
}

void ChangePlineWidth(AcDbObjectId id, double width)
{
    // Opening as AcDbPolyline leaves lines, arcs and other curves untouched.
    WithOpen<AcDbPolyline>(id, AcDb::kForWrite, [&](AcDbPolyline* p) { p->setConstantWidth(width); });
}

void ChangeEntLayer(AcDbObjectId id, CString layerName)
{
    // A layer name the drawing does not have is refused by setLayer, and the entity keeps its
    // layer.
    WithOpen<AcDbEntity>(id, AcDb::kForWrite, [&](AcDbEntity* e) { e->setLayer(layerName, true, false); });
}

void dist_ent_ChangeLayer(AcDbObjectId id, CString layerName) { ChangeEntLayer(id, layerName); }

void dist_ent_highlight(AcDbObjectId id)
{
    // Highlighting touches the display and not the stored entity, so read access is enough.
    WithOpen<AcDbEntity>(id, AcDb::kForRead, [](AcDbEntity* e) { e->highlight(nullptr, true); });
}

void dist_ent_highlight(AcDbObjectIdArray ids)
{
    for (int i = 0; i < ids.length(); ++i) dist_ent_highlight(ids[i]);
}

void dist_ent_unhighlight(AcDbObjectId id)
{
    WithOpen<AcDbEntity>(id, AcDb::kForRead, [](AcDbEntity* e) { e->unhighlight(nullptr, true); });
}

void dist_ent_unhighlight(AcDbObjectIdArray ids)
{
    for (int i = 0; i < ids.length(); ++i) dist_ent_unhighlight(ids[i]);
}

void MoveEntity(AcDbEntity*& pEnt, AcGeVector3d offset)
{
    // Null is skipped, so the array form below accepts gaps. The pointer itself is never replaced.
    if (pEnt) pEnt->transformBy(AcGeMatrix3d::translation(offset));
}

void MoveEntity(AcDbObjectIdArray ids, AcGeVector3d offset)
{
    // Inside the lambda e is an AcDbEntity*, which selects the pointer form above. An id listed
    // twice is moved twice.
    for (int i = 0; i < ids.length(); ++i)
        WithOpen<AcDbEntity>(ids[i], AcDb::kForWrite, [&](AcDbEntity* e) { MoveEntity(e, offset); });
}

void MoveEntity(AcArray<AcDbEntity*>& ents, AcGeVector3d offset)
{
    for (int i = 0; i < ents.length(); ++i) MoveEntity(ents[i], offset);
}

void dist_ent_move(AcDbObjectIdArray ids, AcGeVector3d offset) { MoveEntity(ids, offset); }

int ScaleEnt(AcGePoint3d basePoint, AcDbEntity* pEnt, double factor)
{
    if (!pEnt) return 0;
    // The base point stays fixed: with base (0,0,0) and factor 2, the point (10,5,0) goes to
    // (20,10,0).
    return pEnt->transformBy(AcGeMatrix3d::scaling(factor, basePoint)) == Acad::eOk ? 1 : 0;
}

int ScaleEnt(AcGePoint3d basePoint, AcDbObjectId id, double factor)
{
    // Set inside the lambda, so that a failed open and a refused transform both answer 0; the
    // result of WithOpen would be 1 for the latter.
    int accepted = 0;
    WithOpen<AcDbEntity>(id, AcDb::kForWrite, [&](AcDbEntity* e) { accepted = ScaleEnt(basePoint, e, factor); });
    return accepted;
}

void ScaleEnt(AcGePoint3d basePoint, AcDbObjectIdArray ids, double factor)
{
    for (int i = 0; i < ids.length(); ++i) ScaleEnt(basePoint, ids[i], factor);
}

int dist_ent_scale(AcGePoint3d basePoint, AcDbEntity*& pEnt, double factor)
{
    return ScaleEnt(basePoint, pEnt, factor);
}

int dist_ent_scale(AcGePoint3d basePoint, AcDbObjectId id, double factor) { return ScaleEnt(basePoint, id, factor); }

void makegroup(AcDbObjectIdArray ids)
{
    AcDbDatabase* pDb = WorkingDb();
    AcDbDictionary* pGroups = nullptr;
    // Opened for write because setAt adds an entry to the dictionary.
    if (!pDb || pDb->getGroupDictionary(pGroups, AcDb::kForWrite) != Acad::eOk) return;
    AcDbGroup* pGroup = new AcDbGroup(_T(""), true);
    AcDbObjectId groupId;
    // Until setAt succeeds the group has no owner and must be deleted here; afterwards the
    // dictionary owns it and it is only closed.
    if (pGroups->setAt(_T("*.*"), pGroup, groupId) != Acad::eOk) {
        delete pGroup;
        pGroups->close();
        return;
    }
    // Members must belong to the group's database, so the group joins the dictionary first.
    for (int i = 0; i < ids.length(); ++i)
        if (!ids[i].isNull()) pGroup->append(ids[i]);
    pGroup->close();
    pGroups->close();
}

AcDbObjectId DrawRect(AcGePoint3d corner1, AcGePoint3d corner2)
{
    // Sorting the coordinates makes any two opposite corners equal: (0,3) and (4,0) give x 0 to 4
    // and y 0 to 3. The z values are not used.
    double minX = std::fmin(corner1.x, corner2.x), maxX = std::fmax(corner1.x, corner2.x);
    double minY = std::fmin(corner1.y, corner2.y), maxY = std::fmax(corner1.y, corner2.y);
    AcDbPolyline* pLine = new AcDbPolyline();
    // Takes the current layer, colour and linetype from the working database.
    pLine->setDatabaseDefaults();
    const AcGePoint2d corners[] = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
    for (unsigned int i = 0; i < 4; ++i) pLine->addVertexAt(i, corners[i]);
    // The closed flag supplies the fourth side, so the first corner is not repeated as a fifth
    // vertex.
    pLine->setClosed(true);
    AcDbObjectId id;
    if (!AddEntToDb(pLine, id)) {
        delete pLine;
        return AcDbObjectId::kNull;
    }
    return id;
}

void DrawPolyline(AcGePoint3dArray points, AcGeDoubleArray bulges, AcDbPolyline*& pPline)
{
    if (!pPline) pPline = new AcDbPolyline();
    // The shorter list sets the count: 5 points with 3 bulges add 3 vertices. Bulge i shapes the
    // segment that leaves point i (0 straight, 1 a half circle), and z is dropped. Inserting at
    // index i pushes vertices already there towards the end.
    for (int i = 0; i < points.length() && i < bulges.length(); ++i)
        pPline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y), bulges[i]);
}

void DrawPolyline(AcGePoint3dArray points, AcGeDoubleArray bulges, AcDbObjectId& id)
{
    // Null makes the pointer form create the polyline, which is then this function's to add or
    // delete. If the owner cannot be opened, id keeps the value the caller gave it.
    AcDbPolyline* pLine = nullptr;
    DrawPolyline(points, bulges, pLine);
    pLine->setDatabaseDefaults();
    if (!AddEntToDb(pLine, id)) delete pLine;
}

void DrawPolyline(AcGePoint2dArray points, AcGeDoubleArray bulges, AcDbObjectId& id)
{
    AcGePoint3dArray points3d;
    for (int i = 0; i < points.length(); ++i) points3d.append(AcGePoint3d(points[i].x, points[i].y, 0));
    DrawPolyline(points3d, bulges, id);
}

int GetEntExt(AcDbEntity* pEnt, AcGePoint3d& maxPoint, AcGePoint3d& minPoint)
{
    AcDbExtents extents;
    pEnt->getGeomExtents(extents);
    maxPoint = extents.maxPoint();
    minPoint = extents.minPoint();
    return 1;
}

int GetEntExt(AcDbObjectId id, AcGePoint3d& maxPoint, AcGePoint3d& minPoint)
{
    return WithOpen<AcDbEntity>(id, AcDb::kForRead, [&](AcDbEntity* e) { GetEntExt(e, maxPoint, minPoint); });
}

int GetCurveLength(AcDbObjectId id, double& length)
{
    return WithOpen<AcDbCurve>(id, AcDb::kForRead, [&](AcDbCurve* c) {
        double endParam = 0;
        c->getEndParam(endParam);
        // Distance is counted from the start of the curve, so its value at the end parameter is
        // the whole length.
        c->getDistAtParam(endParam, length);
    });
}

int GetCurveArea(AcDbObjectId id, double& area)
{
    // A region is not a curve, so the first open fails for it and the second one measures it.
    if (WithOpen<AcDbCurve>(id, AcDb::kForRead, [&](AcDbCurve* c) { c->getArea(area); })) return 1;
    return WithOpen<AcDbRegion>(id, AcDb::kForRead, [&](AcDbRegion* r) { r->getArea(area); });
}

int GetCurveArea(AcDbObjectIdArray ids, double& area)
{
    area = 0;
    for (int i = 0; i < ids.length(); ++i) {
        double part = 0;
        if (!GetCurveArea(ids[i], part)) continue;
        // The outer boundary has to be at index 0: areas 100, 10 and 5 give 100 - 10 - 5 = 85. Ids
        // that are neither curve nor region were skipped above.
        area += i == 0 ? part : -part;
    }
    return 1;
}

int ptOnIntity(AcDbObjectId curveId, AcGePoint3d point)
{
    // Starts as an error, so a curve that cannot be opened answers 0 just like a point off the
    // curve.
    Acad::ErrorStatus es = Acad::eNotApplicable;
    WithOpen<AcDbCurve>(curveId, AcDb::kForRead, [&](AcDbCurve* c) {
        double param = 0;
        es = c->getParamAtPoint(point, param);
    });
    return es == Acad::eOk ? 1 : 0;
}

int closePolylineIfPolygon(AcDbObjectId plineId)
{
    return WithOpen<AcDbPolyline>(plineId, AcDb::kForWrite, [](AcDbPolyline* p) {
        // Fewer than three vertices enclose nothing and stay open; the answer is still 1, as it
        // only tells that the polyline was opened.
        if (p->numVerts() >= 3) p->setClosed(true);
    });
}

int getLastSegmentAngle(AcDbObjectId plineId, double& angle)
{
    int found = 0;
    WithOpen<AcDbPolyline>(plineId, AcDb::kForRead, [&](AcDbPolyline* p) {
        unsigned int n = p->numVerts();
        // n is unsigned, so without this test n - 2 would wrap round to a huge index.
        if (n < 2) return;
        AcGePoint2d from, to;
        p->getPointAt(n - 2, from);
        p->getPointAt(n - 1, to);
        const double twoPi = std::atan(1.0) * 8;
        angle = std::atan2(to.y - from.y, to.x - from.x);
        // atan2 answers from -pi to pi; negative angles are turned into 0 to 2 pi. A segment going
        // straight down gives -pi/2 and becomes 3 pi/2. The direction is that of the chord, as the
        // bulge is not read.
        if (angle < 0) angle += twoPi;
        found = 1;
    });
    return found;
}

void dist_vert_highlight(AcGePoint3d point)
{
    POINT centre;
    if (!acedCoordFromWorldToPixel(1, point, centre)) return;
    const int offsets[4][2] = {{10, 10}, {-10, 10}, {-10, -10}, {10, -10}};
    AcGePoint3d world[4];
    // Going from pixels back to world units keeps the marker the same size on screen at any zoom.
    for (int i = 0; i < 4; ++i) {
        POINT pixel{centre.x + offsets[i][0], centre.y + offsets[i][1]};
        acedCoordFromPixelToWorld(1, pixel, world[i]);
    }
    // Corners 0 and 2 lie opposite each other, so r is half the diagonal, about 14.1 pixels for a
    // 20-pixel square.
    const double r = world[0].distanceTo(world[2]) / 2;
    const double quarter = std::atan(1.0);
    ads_point from = {point.x, point.y, point.z};
    ads_point corners[4];
    for (int i = 0; i < 4; ++i) {
        // atan(1) is 45 degrees, so the corners lie at 45, 135, 225 and 315 degrees, and the sides
        // run parallel to the world axes.
        double a = quarter * (2 * i + 1);
        corners[i][0] = point.x + r * std::cos(a);
        corners[i][1] = point.y + r * std::sin(a);
        corners[i][2] = point.z;
    }
    for (int i = 0; i < 4; ++i) acedGrDraw(from, corners[i], 7, 1);
    // The remainder joins the last corner back to the first.
    for (int i = 0; i < 4; ++i) acedGrDraw(corners[i], corners[(i + 1) % 4], 7, 1);
}
