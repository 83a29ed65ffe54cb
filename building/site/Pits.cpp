// Pits and ponds.
#include <cmath>

#include "base/entity/EntityOps.h"
#include "building/site/SiteSymbols.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"

namespace {

// Bulges are read by the index of the points, so both arrays need the same length. Only an outline
// is closed and given width and thickness; the slope mark stays an open, flat line.
AcDbObjectId AddPit(const AcGePoint2dArray& points, const AcGeDoubleArray& bulges, bool outline, double depth)
{
    AcDbPolyline* pLine = new AcDbPolyline();
    pLine->setDatabaseDefaults();
    for (int i = 0; i < points.length(); ++i) pLine->addVertexAt(unsigned(i), points[i], bulges[i]);
    if (outline) {
        pLine->setClosed(true);
        pLine->setConstantWidth(0.5);
        pLine->setThickness(depth);
    }
    AcDbObjectId id;
    // A polyline the database did not take still belongs to this function, so it is deleted here.
    if (!AddEntToDb(pLine, id)) delete pLine;
    return id;
}

void GroupPit(AcDbObjectId outline, AcDbObjectId slope)
{
    AcDbObjectIdArray ids;
    ids.append(outline);
    ids.append(slope);
    makegroup(ids);
}

}  // namespace

void DrawRectPit(double depth)
{
    ads_point p1, p2;
    if (acedGetPoint(nullptr, _T("\n池坑插入点:"), p1) != RTNORM) return;
    if (acedGetCorner(p1, _T("\n下一角点:"), p2) != RTNORM) return;
    const double x1 = std::fmin(p1[0], p2[0]), x2 = std::fmax(p1[0], p2[0]);
    const double y1 = std::fmin(p1[1], p2[1]), y2 = std::fmax(p1[1], p2[1]);
    const double d = AcGePoint2d(x1, y1).distanceTo(AcGePoint2d(x2, y2));
    AcGeVector2d u(x2 - x1, y1 - y2);
    // Two equal corners give a zero vector, which is left as it is instead of being normalized.
    if (u.length() > 0) u.normalize();
    // The slope mark's middle vertex lies a fifth of the way down the diagonal from the top left
    // corner: for corners (0,0) and (30,40), d is 50, u is (0.6,-0.8) and q is (6,32).
    const AcGePoint2d q = AcGePoint2d(x1, y2) + u * (0.2 * d);
    const AcDbObjectId outline =
        AddPit(AcGePoint2dArray{{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}}, AcGeDoubleArray{0, 0, 0, 0}, true, depth);
    const AcDbObjectId slope = AddPit(AcGePoint2dArray{{x1, y1}, q, {x2, y2}}, AcGeDoubleArray{0, 0, 0}, false, 0);
    GroupPit(outline, slope);
}

void DrawRoundPit(double depth)
{
    ads_point c;
    double r = 0;
    if (acedGetPoint(nullptr, _T("\n指定圆中点:"), c) != RTNORM) return;
    if (acedGetDist(c, _T("\n指定半径:"), &r) != RTNORM) return;
    // Bulge 1 is a half circle, so two vertices a diameter apart close into a full circle.
    const AcDbObjectId outline =
        AddPit(AcGePoint2dArray{{c[0] - r, c[1]}, {c[0] + r, c[1]}}, AcGeDoubleArray{1, 1}, true, depth);
    // Puts both slope ends on the circle at 45 degrees: r = 10 gives w of about 7.07. The bulge
    // -0.5 bows the arc to the upper left, r / 2 from the centre.
    const double w = r / std::sqrt(2.0);
    const AcDbObjectId slope =
        AddPit(AcGePoint2dArray{{c[0] - w, c[1] - w}, {c[0] + w, c[1] + w}}, AcGeDoubleArray{-0.5, 0}, false, 0);
    GroupPit(outline, slope);
}
