// The analysis line's graphics: whole periods of a long and a short item along the base curve, an arrow
// head before the first and after the last, a shadow band cast by every filled shape towards a fixed
// direction, and solid fills. Drawn into a context, or collected as the explode pieces.
#include "base/entities/AsdkCurveText.h"

#include <cmath>

#include "base/curve/VertsAndBulges.h"
#include "base/hatch/HatchMake.h"
#include "db/AcDbHatch.h"
#include "ge/AcGeConstants.h"
#include "gi/AcGiWorldDraw.h"

namespace {

// A pattern stops after this many periods, whatever the curve's length.
const int kMaxPeriods = 100000;

struct Vertex {
    double along, across, bulge;
};

// A shape at p: a vertex (a, b) lies at p + a·u + b·v, v being u turned a quarter turn to the left.
AcDbPolyline* shape(const AcGePoint2d& p, const AcGeVector2d& u, std::initializer_list<Vertex> vertices,
                    double alongUnit, double acrossUnit, bool closed = true)
{
    // For u = (1, 0) this gives v = (0, 1), so positive across values lie to the left. u must have
    // length 1 or it scales the shape; a zero u puts every vertex on p.
    const AcGeVector2d v(-u.y, u.x);
    auto* pline = new AcDbPolyline();
    unsigned int i = 0;
    for (const Vertex& vx : vertices)
        pline->addVertexAt(i++, p + u * (vx.along * alongUnit) + v * (vx.across * acrossUnit), vx.bulge);
    pline->setClosed(closed);
    return pline;
}

// The point and unit direction at a distance along the curve, plan only (zero when the query fails).
void pointAndDirection(const AcDbCurve* curve, double dist, AcGePoint2d& p, AcGeVector2d& u)
{
    p.set(0, 0);
    u.set(0, 0);
    double param = 0;
    AcGePoint3d pt;
    AcGeVector3d d;
    if (curve->getParamAtDist(dist, param) != Acad::eOk || curve->getPointAtParam(param, pt) != Acad::eOk) return;
    p.set(pt.x, pt.y);
    // Height is dropped before normalising, so a sloping curve still gives a plan vector of length
    // 1. If only the derivative fails, p is valid while u stays zero.
    if (curve->getFirstDeriv(param, d) == Acad::eOk && (d.x != 0 || d.y != 0)) u = AcGeVector2d(d.x, d.y).normal();
}

}  // namespace

AsdkCurveText::Shapes::~Shapes()
{
    for (auto* list : {&fills, &shadows, &plains})
        for (AcDbPolyline* p : *list) delete p;
}

// Sweeps one side of a shape by the shadow vector d into a closed four-sided outline, owned by the
// caller. m_angle is in degrees: at 270 with length 2 and scale 1, d is (0, -2), so the side (0,
// 0)-(5, 0) gives a band down to y = -2.
AcDbPolyline* AsdkCurveText::getYyFence(const AcGePoint2d& p1, const AcGePoint2d& p2, double bulge) const
{
    const double a = m_angle * AcGe::kPi / 180.0;
    const AcGeVector2d d = AcGeVector2d(std::cos(a), std::sin(a)) * (m_yyLength * m_scale);
    auto* pline = new AcDbPolyline();
    pline->addVertexAt(0, p1, 0);
    // A bulge belongs to the segment that starts at its vertex, so set here it makes the far edge
    // follow the same arc as the side. The other three edges are straight.
    pline->addVertexAt(1, p1 + d, bulge);
    pline->addVertexAt(2, p2 + d, 0);
    pline->addVertexAt(3, p2, 0);
    pline->setClosed(Adesk::kTrue);
    return pline;
}

// Adds one band per pair of neighbouring points, n points giving n - 1 bands. Both switches must
// be on, so turning the fills off also removes the shadows.
void AsdkCurveText::getYyFence(AcDbPolyline* shapeLine, Shapes& shapes) const
{
    if (!m_hatch || !m_hatchYy) return;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(shapeLine, points, bulges);
    for (int i = 0; i + 1 < points.length(); ++i)
        shapes.shadows.push_back(getYyFence(AcGePoint2d(points[i].x, points[i].y),
                                            AcGePoint2d(points[i + 1].x, points[i + 1].y), bulges[i]));
}

// Builds the outlines of one item starting at p; nothing is drawn yet. An unlisted type adds
// nothing, though the period still leaves room for it.
void AsdkCurveText::DrawItem(const AcGePoint2d& p, const AcGeVector2d& u, double L, Shapes& shapes) const
{
    const double w = m_width * m_scale;
    auto fill = [&](AcDbPolyline* s, bool shadow) {
        shapes.fills.push_back(s);
        if (shadow) getYyFence(s, shapes);
    };
    // Lengths along in units of L, across in units of w.
    switch (m_xdType) {
        case 0: fill(shape(p, u, {{0, 0.5, 0}, {0, -0.5, 0}, {1, -0.5, 0}, {1, 0.5, 0}}, L, w), true); break;
        case 1:
            fill(shape(p, u, {{0, 0.5, 0}, {0, -0.5, 0}, {0.5, -0.5, 0}, {0.5, 0.5, 0}}, L, w), false);
            shapes.plains.push_back(shape(p, u, {{0.5, 0.5, 0}, {0.5, -0.5, 0}, {1, -0.5, 0}, {1, 0.5, 0}}, L, w));
            break;
        // Bulge 1 is a half circle, so two vertices make a full circle of diameter L from p to p +
        // L·u. Both lie on the axis, so w has no influence.
        case 2: fill(shape(p, u, {{0, 0, 1}, {1, 0, 1}}, L, w), true); break;
        // A box over the first half of L under a roof that overhangs it by L/4 each way: with L =
        // 8 the box runs from 0 to 4 and the roof from -2 to 6, so it begins before p.
        case 3:
            fill(shape(p, u,
                       {{0, 0.25, 0},
                        {0, -0.5, 0},
                        {0.5, -0.5, 0},
                        {0.5, 0.25, 0},
                        {0.75, 0.25, 0},
                        {0.25, 0.5, 0},
                        {-0.25, 0.25, 0}},
                       L, w),
                 true);
            break;
        case 4: fill(shape(p, u, {{0, 0.5, 0}, {0, -0.5, 0}, {1, 0, 0}}, L, w), true); break;
        case 5: fill(shape(p, u, {{0, 0, 0}, {0.5, -0.5, 0}, {1, 0, 0}, {0.5, 0.5, 0}}, L, w), true); break;
        case 6:
            fill(shape(p, u, {{0, 0, 1}, {1, 0, 1}}, L, w), false);
            shapes.plains.push_back(shape(p, u, {{0, 0.5, 0}, {0, -0.5, 0}, {1, -0.5, 0}, {1, 0.5, 0}}, L, w));
            break;
        case 7:
            // A five-pointed star of outer radius L/2 about (L/2, 0), both coordinates in units of L.
            fill(shape(p, u,
                       {{1, 0, 0},
                        {0.6545, 0.1123, 0},
                        {0.6545, 0.4755, 0},
                        {0.4410, 0.1816, 0},
                        {0.0955, 0.2939, 0},
                        {0.3090, 0, 0},
                        {0.0955, -0.2939, 0},
                        {0.4410, -0.1816, 0},
                        {0.6545, -0.4755, 0},
                        {0.6545, -0.1123, 0}},
                       L, L),
                 true);
            break;
        case 8:
            fill(shape(p, u,
                       {{0, 0.25, 0},
                        {0, -0.25, 0},
                        {0.75, -0.25, 0},
                        {0.75, -0.5, 0},
                        {1, 0, 0},
                        {0.75, 0.5, 0},
                        {0.75, 0.25, 0}},
                       L, w),
                 true);
            break;
        case 9:
            shapes.plains.push_back(
                shape(p, u, {{0, -0.5, 0}, {0.25, 0.5, 0}, {0.5, -0.5, 0}, {0.75, 0.5, 0}, {1, -0.5, 0}}, L, w, false));
            break;
        default: break;
    }
}

// Adds an arrow head whose base lies offset beyond p. u points away from the line, so the caller
// reverses it at the start. Both axes are measured in w, so a head grows with the line's width and
// not with the item lengths.
void AsdkCurveText::DrawJt(const AcGePoint2d& p, const AcGeVector2d& u, double offset, Shapes& shapes) const
{
    const double w = m_width * m_scale;
    const AcGePoint2d base = p + u * offset;
    AcDbPolyline* head = nullptr;
    switch (m_jtType) {
        case 0:
            head = shape(
                base, u,
                {{0, 0.5, 0}, {0, -0.5, 0}, {0.5, -0.5, 0}, {0.5, -1, 0}, {1, 0, 0}, {0.5, 1, 0}, {0.5, 0.5, 0}}, w, w);
            break;
        case 1:
            head = shape(base, u,
                         {{0, 0.5, 0},
                          {0, -0.5, 0},
                          {0.75, -0.5, 0},
                          {0.4952, -1, 0},
                          {0.9407, -1.2270, 0},
                          {1.5659, 0, 0},
                          {0.9407, 1.2270, 0},
                          {0.4952, 1, 0},
                          {0.75, 0.5, 0}},
                         w, w);
            break;
        case 2:
            head = shape(base, u,
                         {{0, 0.5, 0},
                          {0, -0.5, 0},
                          {0.75, -0.5, 0},
                          {0.175, -1.075, 0},
                          {1.175, -1.075, 0},
                          {2.25, 0, 0},
                          {1.175, 1.075, 0},
                          {0.175, 1.075, 0},
                          {0.75, 0.5, 0}},
                         w, w);
            break;
        case 3:
            head = shape(base, u,
                         {{0, 0.5, 0},
                          {0, -0.5, 0},
                          {0.75, -0.5, 0},
                          {0.3766, -1.075, 0},
                          {2.2385, 0, 0},
                          {0.3766, 1.075, 0},
                          {0.75, 0.5, 0}},
                         w, w);
            break;
        case 4:
            head = shape(base, u,
                         {{0, 0, 0},
                          {-1.25, -2.1651, 0},
                          {-0.3840, -2.6651, 0},
                          {1.1547, 0, 0},
                          {-0.3840, 2.6651, 0},
                          {-1.25, 2.1651, 0}},
                         w, w);
            break;
        case 5:
            head = shape(base, u, {{0, 0, 0}, {-0.5488, -1.9140, 0}, {3.75, 0, 0}, {-0.5488, 1.9140, 0}}, w, w);
            break;
        default: return;
    }
    shapes.fills.push_back(head);
    getYyFence(head, shapes);
}

// Lays out all shapes first, then hands them on in a fixed order. With a null mode the pieces go
// to entities, which the caller then owns. The result is 1 on each path, even for a missing curve.
int AsdkCurveText::AcGiFiler(AcGiWorldDraw* mode, AcDb::SaveType, AcDbVoidPtrArray& entities) const
{
    if (m_curve == nullptr) return 1;
    const double s = m_scale;
    // With lengths 10 and 4, m_dist 2 and scale 1 a period is 18: the long item at 0, the short
    // one from 12 to 16, then a gap of 2.
    const double period = (m_length1 + m_length2 + 2 * m_dist) * s;
    double endParam = 0, total = 0;
    if (m_curve->getEndParam(endParam) == Acad::eOk) m_curve->getDistAtParam(endParam, total);
    Shapes shapes;
    AcGePoint2d start, end;
    AcGeVector2d startDir, endDir;
    // A period of 0 or less would never advance x, so it takes the other branch, as does a curve
    // exactly one period long.
    if (period > 0 && total > period) {
        double x = 0;
        int periods = 0;
        do {
            AcGePoint2d p1, p2;
            AcGeVector2d u1, u2;
            pointAndDirection(m_curve, x, p1, u1);
            pointAndDirection(m_curve, x + s * (m_length1 + m_dist), p2, u2);
            if (periods == 0) {
                start = p1;
                startDir = u1;
            }
            DrawItem(p1, u1, m_length1 * s, shapes);
            DrawItem(p2, u2, m_length2 * s, shapes);
            // Another period must end short of the curve's end. With period 18 and total 60, x
            // goes 18, 36, 54 and three periods are drawn; with total 54 it stops at 36 after two.
            x += period;
        } while (x + period < total && ++periods < kMaxPeriods);
        // x is now past the last gap, so stepping back by m_dist gives the end of the last short
        // item, 54 - 2 = 52 in that example.
        pointAndDirection(m_curve, x - m_dist * s, end, endDir);
    } else {
        // No whole period: the arrows go to the curve's own ends, so the line stays visible.
        pointAndDirection(m_curve, 0, start, startDir);
        pointAndDirection(m_curve, total, end, endDir);
    }
    // Heads 4 and 5 have wings that reach back behind their base, by 1.25 w and 0.5488 w, so they
    // are moved out by a full width instead of the usual gap.
    const double offset = (m_jtType == 4 || m_jtType == 5) ? s * m_width : s * m_dist;
    if (m_jtShowType == 1 || m_jtShowType == 3) DrawJt(start, -startDir, offset, shapes);
    if (m_jtShowType == 2 || m_jtShowType == 3) DrawJt(end, endDir, offset, shapes);

    // During a drag the hatches are still made but go to entities undrawn, and subWorldDraw
    // deletes them; only the outlines then show.
    const bool drawHatches = mode != nullptr && !mode->isDragging();
    // A hatch is drawn (and freed) on screen; otherwise it goes to the array.
    auto putHatch = [&](AcDbHatch* hatch) {
        if (hatch == nullptr) return;
        if (drawHatches) {
            mode->geometry().draw(hatch);
            delete hatch;
        } else {
            entities.append(hatch);
        }
    };
    // An outline is drawn and stays with the shapes, or is handed to the array.
    auto putOutline = [&](AcDbPolyline*& outline) {
        outline->setConstantWidth(m_lineWidth * s);
        if (mode != nullptr) {
            mode->subEntityTraits().setColor(256);
            mode->geometry().draw(outline);
        } else {
            entities.append(outline);
            // The array owns the outline now; the null keeps the destructor of Shapes from freeing
            // it too.
            outline = nullptr;
        }
    };
    // Shadows come first so that outlines and fills are drawn over them. Their polylines serve
    // only as hatch boundaries and are freed with shapes.
    for (AcDbPolyline* shadow : shapes.shadows) putHatch(hatchPolyline(shadow, _T("SOLID"), m_hatchYyColorIndex, 1.0));
    if (m_hatch) {
        // The fill hatches are made before their outlines may leave for the array.
        std::vector<AcDbHatch*> fills;
        for (AcDbPolyline* fill : shapes.fills)
            fills.push_back(hatchPolyline(fill, _T("SOLID"), m_hatchColorIndex, 1.0));
        for (AcDbPolyline*& fill : shapes.fills) putOutline(fill);
        if (mode != nullptr) mode->subEntityTraits().setColor(256);
        for (AcDbHatch* hatch : fills) putHatch(hatch);
    } else {
        for (AcDbPolyline*& fill : shapes.fills) putOutline(fill);
        if (mode != nullptr) mode->subEntityTraits().setColor(256);
    }
    for (AcDbPolyline*& plain : shapes.plains) putOutline(plain);
    return 1;
}

Adesk::Boolean AsdkCurveText::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    AcDbVoidPtrArray pieces;
    const int result = AcGiFiler(mode, AcDb::kR12Save, pieces);
    for (int i = 0; i < pieces.length(); ++i) delete static_cast<AcDbEntity*>(pieces[i]);
    return result != 0;
}

void AsdkCurveText::saveAs(AcGiWorldDraw* mode, AcDb::SaveType st)
{
    AcDbVoidPtrArray pieces;
    AcGiFiler(mode, st, pieces);
    for (int i = 0; i < pieces.length(); ++i) delete static_cast<AcDbEntity*>(pieces[i]);
}

// The null mode routes the pieces into entitySet in this order: shadow hatches, filled outlines,
// their hatches, plain outlines. eOk is returned even when there is no curve and nothing was
// added.
Acad::ErrorStatus AsdkCurveText::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    AcGiFiler(nullptr, AcDb::kR13Save, entitySet);
    return Acad::eOk;
}
