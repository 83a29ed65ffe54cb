// Parking stalls along a curve: a dividing line every stall width from the curve's start, of the stall
// length, on the side of the direction point.
#include "building/site/SiteSymbols.h"

#include <utility>
#include <vector>

#include "base/curve/PointGeometry.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "ed/acedads.h"

namespace {

const double kMostStalls = 1000000;

}  // namespace

void DrawParkingStalls(AcDbObjectId curveId, AcGePoint3d direction, double length, double width)
{
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return;
    int side = 0;
    if (!getPtPosOfCur(curve.object(), direction, side)) {
        acutPrintf(_T("\n无法获取点在线的方向位置"));
        return;
    }
    double endParam = 0, total = 0;
    curve->getEndParam(endParam);
    curve->getDistAtParam(endParam, total);
    // A width not above 0 never advances along the curve, and a tiny one would draw without end.
    if (!(width > 0) || total / width > kMostStalls) {
        acutPrintf(_T("\n车位宽度必须大于0"));
        return;
    }
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> stalls;
    for (double s = 0; s < total; s += width) {
        double param = 0;
        AcGePoint3d p;
        AcGeVector3d t;
        if (curve->getParamAtDist(s, param) != Acad::eOk || curve->getPointAtParam(param, p) != Acad::eOk ||
            curve->getFirstDeriv(param, t) != Acad::eOk)
            continue;
        AcGeVector3d n(-t.y, t.x, 0);
        if (n.length() == 0) continue;
        n.normalize();
        if (side == 0) n = -n;
        stalls.push_back({p, p + n * length});
    }
    curve.close();
    for (const auto& stall : stalls) {
        AcDbLine* pLine = new AcDbLine(stall.first, stall.second);
        pLine->setDatabaseDefaults();
        AcDbObjectId id;
        if (!AddEntToDb(pLine, id)) delete pLine;
    }
}
