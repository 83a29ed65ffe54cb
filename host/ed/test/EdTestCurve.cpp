/*
 * Implements a straight segment between two stored points as a custom database curve. Its
 * parameter is the distance from the start, so it runs from 0 to the length and doubles as the
 * distance along the curve. Turning a point into a parameter goes through getClosestPointTo, and
 * splitting uses the conversions in both directions. Filing and grips keep the order start, then
 * end. The class has to be registered before the database or a cast can recognise it.
 */
#include "EdTestCurve.h"

#include <algorithm>
#include <cmath>

#include "db/AcDbDwgFiler.h"
#include "db/AcDbExtents.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiWorldDraw.h"

// The DXF name given here is the one that appears in recorded events such as "modified
// EDTESTCURVE".
ACRX_DXF_DEFINE_MEMBERS(EdTestCurve, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, EDTESTCURVE, EdTests)

void registerEdTestCurve()
{
    // A static local is initialised once, so each fixture can call this in SetUp. The hierarchy is
    // built after rxInit because the new class has to be known before it can be placed in the
    // tree.
    static const bool once = [] {
        EdTestCurve::rxInit();
        acrxBuildClassHierarchy();
        return true;
    }();
    (void)once;
}

Acad::ErrorStatus EdTestCurve::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The base class's data goes first. dwgInFields must read in this same order, base, start,
    // end, or the points would be taken from the wrong bytes.
    Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writePoint3d(m_start);
    filer->writePoint3d(m_end);
    return filer->filerStatus();
}

Acad::ErrorStatus EdTestCurve::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    filer->readPoint3d(&m_start);
    filer->readPoint3d(&m_end);
    return filer->filerStatus();
}

Adesk::Boolean EdTestCurve::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    AcGePoint3d pts[2] = {m_start, m_end};
    mode->geometry().polyline(2, pts);
    return Adesk::kTrue;
}

Acad::ErrorStatus EdTestCurve::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    // Starts from empty extents so that whatever box the caller passed in is not merged into the
    // result.
    extents = AcDbExtents();
    extents.addPoint(m_start);
    extents.addPoint(m_end);
    return Acad::eOk;
}

Acad::ErrorStatus EdTestCurve::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // An affine transformation keeps a segment straight, so it is enough to transform the two
    // ends.
    m_start.transformBy(xform);
    m_end.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus EdTestCurve::subGetGripPoints(AcArray<AcGePoint3d>& grips, AcDbIntArray&, AcDbIntArray&) const
{
    assertReadEnabled();
    // The order fixes the grip indices, 0 for the start and 1 for the end, on which
    // subMoveGripPointsAt relies.
    grips.append(m_start);
    grips.append(m_end);
    return Acad::eOk;
}

Acad::ErrorStatus EdTestCurve::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    // Index 0 moves the start and any other index the end. With both indices given the whole
    // segment shifts by the offset.
    for (int i = 0; i < indices.length(); ++i) (indices[i] == 0 ? m_start : m_end) += offset;
    return Acad::eOk;
}

Acad::ErrorStatus EdTestCurve::getStartParam(double& p) const
{
    p = 0;
    return Acad::eOk;
}

Acad::ErrorStatus EdTestCurve::getEndParam(double& p) const
{
    assertReadEnabled();
    p = m_start.distanceTo(m_end);
    return Acad::eOk;
}

Acad::ErrorStatus EdTestCurve::getStartPoint(AcGePoint3d& p) const
{
    p = start();
    return Acad::eOk;
}

Acad::ErrorStatus EdTestCurve::getEndPoint(AcGePoint3d& p) const
{
    p = end();
    return Acad::eOk;
}

Acad::ErrorStatus EdTestCurve::getPointAtParam(double param, AcGePoint3d& p) const
{
    assertReadEnabled();
    double len = m_start.distanceTo(m_end);
    // The slack of 1e-9 lets through rounding at either end. A zero length is refused because the
    // next line divides by it.
    if (param < -1e-9 || param > len + 1e-9 || len == 0) return Acad::eInvalidInput;
    p = m_start + (m_end - m_start) * (param / len);
    return Acad::eOk;
}

Acad::ErrorStatus EdTestCurve::getParamAtPoint(const AcGePoint3d& p, double& param) const
{
    // The point counts as on the curve when its closest point is within 1e-9. Otherwise param is
    // left untouched and the caller has only the status to go by.
    AcGePoint3d c;
    getClosestPointTo(p, c);
    if (c.distanceTo(p) > 1e-9) return Acad::eInvalidInput;
    param = c.distanceTo(start());
    return Acad::eOk;
}

Acad::ErrorStatus EdTestCurve::getDistAtParam(double param, double& dist) const
{
    dist = param;
    return Acad::eOk;
}

Acad::ErrorStatus EdTestCurve::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve, Adesk::Boolean) const
{
    assertReadEnabled();
    AcGeVector3d d = m_end - m_start;
    double len2 = d.dotProduct(d);
    // Projects the point on the segment as a fraction held between 0 and 1. For a segment from 0,0
    // to 10,0 the point 12,3 gives 120 / 100 = 1.2, cut to 1, hence 10,0. A zero length answers
    // the start.
    double t = len2 > 0 ? std::clamp((given - m_start).dotProduct(d) / len2, 0.0, 1.0) : 0.0;
    onCurve = m_start + d * t;
    return Acad::eOk;
}

Acad::ErrorStatus EdTestCurve::getSplitCurves(const AcArray<AcGePoint3d>& points, AcDbVoidPtrArray& pieces) const
{
    assertReadEnabled();
    // Both ends are added to the split parameters and all are sorted, so the points may come in
    // any order; those off the curve are ignored. A length of 10 split at 7 and 3 gives 0, 3, 7,
    // 10 and so three pieces.
    std::vector<double> params = {0.0};
    for (int i = 0; i < points.length(); ++i) {
        double p;
        if (getParamAtPoint(points[i], p) == Acad::eOk) params.push_back(p);
    }
    double len = m_start.distanceTo(m_end);
    params.push_back(len);
    std::sort(params.begin(), params.end());
    for (size_t i = 0; i + 1 < params.size(); ++i) {
        // Skips empty gaps, which arise when a point is repeated or lies at an end.
        if (params[i + 1] - params[i] < 1e-9) continue;
        AcGePoint3d a, b;
        getPointAtParam(params[i], a);
        getPointAtParam(params[i + 1], b);
        // The pieces are new objects outside any database, and the caller takes them over.
        auto* piece = new EdTestCurve(a, b);
        piece->setPropertiesFrom(this);
        pieces.append(piece);
    }
    return Acad::eOk;
}

Acad::ErrorStatus EdTestCurve::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    // The point is taken as given, so it must lie on the segment's line if the direction is to
    // stay the same.
    assertWriteEnabled();
    (extendStart ? m_start : m_end) = toPoint;
    return Acad::eOk;
}

Acad::ErrorStatus EdTestCurve::subIntersectWith(const AcDbEntity* ent, AcDb::Intersect mode,
                                                AcArray<AcGePoint3d>& points, Adesk::GsMarker, Adesk::GsMarker) const
{
    const EdTestCurve* other = EdTestCurve::cast(ent);
    if (!other) return Acad::eNotApplicable;
    AcGePoint3d a = start(), b = end(), c = other->start(), d = other->end();
    // Works in x and y only. A determinant near zero means parallel lines, which is a success with
    // no points added.
    double den = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
    if (std::fabs(den) < 1e-12) return Acad::eOk;
    // t and u are the crossing's fractions along this curve and the other. For 0,0 to 10,0 against
    // 5,-5 to 5,5 the determinant is 100 and both are 50 / 100 = 0.5, giving 5,0.
    double t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / den;
    double u = ((c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x)) / den;
    // An extended curve counts as an endless line, so its fraction is not checked; one that is not
    // extended must be crossed between its ends.
    bool thisFree = mode == AcDb::kExtendThis || mode == AcDb::kExtendBoth;
    bool otherFree = mode == AcDb::kExtendArg || mode == AcDb::kExtendBoth;
    if ((thisFree || (t >= -1e-12 && t <= 1 + 1e-12)) && (otherFree || (u >= -1e-12 && u <= 1 + 1e-12)))
        points.append(a + (b - a) * t);
    return Acad::eOk;
}
