// DBPS: a drainage direction symbol, two parallel arrows 10 long and 2 apart, grouped.
#include "base/entity/EntityOps.h"
#include "base/select/Selection.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "vertical/commands/Commands.h"

namespace {

// A shaft of 7.5 and a head of 2.5 narrowing from 0.6, from the base point along the unit direction.
AcDbObjectId Arrow(const AcGePoint3d& base, const AcGeVector3d& u)
{
    AcDbPolyline* pArrow = new AcDbPolyline();
    const AcGePoint3d head = base + u * 7.5, tip = base + u * 10;
    pArrow->addVertexAt(0, AcGePoint2d(base.x, base.y), 0, -1, -1);
    pArrow->addVertexAt(1, AcGePoint2d(head.x, head.y), 0, 0.6, 0);
    pArrow->addVertexAt(2, AcGePoint2d(tip.x, tip.y), 0, -1, -1);
    AcDbObjectId id;
    if (!AddEntToDb(pArrow, id)) delete pArrow;
    return id;
}

}  // namespace

void cmdDrainageArrows()
{
    ads_point position, towards;
    if (acedGetPoint(nullptr, _T("\n指定位置:"), position) != RTNORM) return;
    const AcGePoint3d p0(position[0], position[1], 0);
    AcGeVector3d u;
    for (;;) {
        if (acedGetPoint(position, _T("\n指定排水方向:"), towards) != RTNORM) return;
        u = AcGeVector3d(towards[0] - p0.x, towards[1] - p0.y, 0);
        if (u.length() > 1e-9) break;
        // A direction point on the position gives no direction.
        acutPrintf(_T("\n排水方向不能与位置重合"));
    }
    u.normalize();
    const AcGeVector3d w(-u.y, u.x, 0);
    AcDbObjectIdArray arrows;
    for (const AcGePoint3d& base : {p0 + w, p0 - w}) {
        const AcDbObjectId id = Arrow(base, u);
        if (!id.isNull()) arrows.append(id);
    }
    makegroup(arrows);
}
