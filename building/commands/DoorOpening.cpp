// DRAWMD: a door opening across a building wall, raised to the door's bottom and extruded to its height,
// on the door layer inside the outline layer (both restored in reverse order).
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "building/commands/Commands.h"
#include "building/core/DoorGeometry.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"

namespace {

// A real with a default: false on Esc.
bool AskReal(const ACHAR* prompt, double& value)
{
    double typed = 0;
    const int rc = acedGetReal(prompt, &typed);
    if (rc == RTNORM) value = typed;
    return rc == RTNORM || rc == RTNONE;
}

void DrawDoorOpening()
{
    CLayer doorLayer(_T("小区"), _T("建筑门洞"), 1);
    AcDbObjectId buildingId;
    if (SelectEnt(buildingId, _T("\n选择建筑"), _T(""), _T("")) < 0) return;
    double elevation = 0;
    {
        AcDbObjectPointer<AcDbPolyline> outline(buildingId, AcDb::kForRead);
        if (outline.openStatus() != Acad::eOk) {
            acutPrintf(_T("\n选择错误"));
            return;
        }
        elevation = outline->elevation();
    }
    double bottom = 0, height = 2.1;
    if (!AskReal(_T("\n指定门洞底标高<0>:"), bottom) || !AskReal(_T("\n指定门洞高度<2.1>:"), height)) return;
    ads_point p1, p2;
    if (acedGetPoint(nullptr, _T("\n指定第一点:"), p1) != RTNORM) return;
    const AcGePoint3d first(p1[X], p1[Y], p1[Z]);
    AcGePoint3d second;
    for (;;) {
        if (acedGetPoint(p1, _T("\n指定第二点:"), p2) != RTNORM) return;
        second.set(p2[X], p2[Y], p2[Z]);
        // An opening of no width has no direction across the wall: the second point is asked again.
        if (!AcGePoint2d(first.x, first.y).isEqualTo(AcGePoint2d(second.x, second.y))) break;
        acutPrintf(_T("\n第二点与第一点重合"));
    }
    const AcGePoint3dArray vertices = DoorOpeningVertices(first, second);
    AcGeDoubleArray bulges;
    for (int i = 0; i < vertices.length(); ++i) bulges.append(0.0);
    AcDbObjectId doorId;
    DrawPolyline(vertices, bulges, doorId);
    AcDbObjectPointer<AcDbPolyline> door(doorId, AcDb::kForWrite);
    if (door.openStatus() != Acad::eOk) return;
    door->setElevation(elevation + bottom);
    door->setThickness(height);
}

}  // namespace

void cmdDoorOpening()
{
    CLayer outlineLayer(_T("小区"), _T("建筑轮廓线"), 1);
    DrawDoorOpening();
}

void cmdNothing() {}
