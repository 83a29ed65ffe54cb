/*
 * Lets the user pick an existing closed curve as the boundary, or switch to drawing one.
 */
#include "green/plan/OutlineBoundary.h"

#include "base/curve/VertsAndBulges.h"
#include "db/AcDbAds.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"

int PickClosedBoundary(bool& drawing, AcDbObjectId& boundaryId)
{
    while (!drawing) {
        // Keywords hold for one input call, so they are set again before every pick.
        acedInitGet(0, _T("D"));
        ads_name picked;
        ads_point at;
        const int rc = acedEntSel(_T("\n选择边界[绘制(D)]:"), picked, at);
        if (rc == RTKWORD) drawing = true;
        if (rc != RTNORM) return 0;
        acdbGetObjectId(boundaryId, picked);
        AcGePoint3dArray points;
        AcGeDoubleArray bulges;
        GetEntVertPntsAndBlgs(boundaryId, points, bulges);
        // A triangle gives four points, its start being repeated. A refused pick has already
        // overwritten the id, which therefore counts only with the answer 1.
        if (points.length() >= 4 && points.first().distanceTo(points.last()) <= 0.001) return 1;
        acutPrintf(_T("\n请选择闭合多段线"));
    }
    return 0;
}
