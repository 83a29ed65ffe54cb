/*
 * Offsets a centre line to both sides by half the width, for display while dragging and for the
 * final entities. One BuildOutline serves both: with a drawing context the sides are drawn and
 * freed, without one they are appended and their ids returned. The centre line stays in place; a
 * clone is moved to the origin, offset there, and the results are moved back. Spline centre lines
 * end in a fit point that follows the cursor, which can be dropped when the sides are made.
 */
#include "green/plan/PathPreviews.h"

#include "base/curve/SplineFitPoints.h"
#include "base/entity/EntityOps.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbOpen.h"
#include "gi/AcGiWorldDraw.h"

namespace {

// The vector from the origin to the middle of the bounding box: moving by its negative centres the
// entity, moving by it restores the place.
AcGeVector3d ExtentsCentre(AcDbEntity* entity)
{
    AcGePoint3d hi, lo;
    GetEntExt(entity, hi, lo);
    return (lo + (hi - lo) / 2) - AcGePoint3d::kOrigin;
}

// The offsets of a clone already centred at the origin, moved back by the vector.
void OffsetBack(const AcDbCurve* centred, double distance, const AcGeVector3d& toCentre, AcDbVoidPtrArray& curves)
{
    AcDbVoidPtrArray made;
    if (centred->getOffsetCurves(distance, made) != Acad::eOk) return;
    for (int i = 0; i < made.length(); ++i) {
        auto* curve = static_cast<AcDbEntity*>(made[i]);
        MoveEntity(curve, toCentre);
        curves.append(curve);
    }
}

// Draws the curves with the colour, or appends them and collects their ids; the pointers are freed either way.
void DrawOrAppend(AcGiWorldDraw* mode, AcDbVoidPtrArray& curves, Adesk::UInt16 colour, AcDbObjectIdArray& ids)
{
    for (int i = 0; i < curves.length(); ++i) {
        auto* curve = static_cast<AcDbEntity*>(curves[i]);
        if (mode != nullptr) {
            mode->subEntityTraits().setColor(colour);
            mode->geometry().draw(curve);
            delete curve;
            continue;
        }
        // The colour serves the preview alone; appended curves take the drawing's current
        // defaults. A curve that could not be appended still belongs to this code and is deleted.
        curve->setDatabaseDefaults();
        AcDbObjectId id;
        if (AddEntToDb(curve, id))
            ids.append(id);
        else
            delete curve;
    }
    // The pointers are freed or handed over by now, so the list must not keep them.
    curves.setLogicalLength(0);
}

}  // namespace

// Moves the entity itself, not a clone, so it must be modifiable; it is moved back afterwards. The
// new curves belong to the caller. An entity that is no curve adds nothing.
void OffsetCentred(AcDbEntity* entity, double distance, AcDbVoidPtrArray& curves)
{
    auto* curve = AcDbCurve::cast(entity);
    if (curve == nullptr) return;
    const AcGeVector3d toCentre = ExtentsCentre(entity);
    MoveEntity(entity, -toCentre);
    OffsetBack(curve, distance, toCentre, curves);
    MoveEntity(entity, toCentre);
}

void SampleCurveToPolyline(AcDbCurve* curve, AcDbPolyline*& polyline)
{
    const double step = g_Optbook.unitConversion ? 2000.0 : 2.0;
    double endParam = 0, length = 0;
    curve->getEndParam(endParam);
    curve->getDistAtParam(endParam, length);
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    // The end point is added separately, so the loop stops short of the full length and does not
    // double it. Length 5 with step 2 gives points at 0, 2, 4 and the end; length 4 gives 0, 2 and
    // the end.
    for (double d = 0; d < length; d += step) {
        AcGePoint3d p;
        if (curve->getPointAtDist(d, p) == Acad::eOk) points.append(p);
    }
    AcGePoint3d end;
    curve->getEndPoint(end);
    points.append(end);
    // DrawPolyline takes a bulge for each point, and 0 makes every segment straight.
    for (int i = 0; i < points.length(); ++i) bulges.append(0.0);
    DrawPolyline(points, bulges, polyline);
}

void SampleCurveToPolyline(AcDbObjectId curveId, AcDbPolyline*& polyline)
{
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    if (curve.openStatus() == Acad::eOk) SampleCurveToPolyline(curve.object(), polyline);
}

// Draws for the standard display and the two save types and leaves other regeneration types empty.
// kTrue tells the host that no separate drawing per viewport is needed.
Adesk::Boolean PathPreviewBase::subWorldDraw(AcGiWorldDraw* mode)
{
    if (mode->regenAbort()) return Adesk::kTrue;
    const AcGiRegenType type = mode->regenType();
    if (type == kAcGiStandardDisplay || type == kAcGiSaveWorldDrawForR12 || type == kAcGiSaveWorldDrawForProxy)
        Draw(mode);
    return Adesk::kTrue;
}

// The second vertex is the one SetLastVertex moves with the cursor. Until it moves, both coincide
// and BuildOutline yields no sides.
PathPreview::PathPreview(const AcGePoint3d& start, double width) : PathPreviewBase(width), m_centre(new AcDbPolyline)
{
    m_centre->addVertexAt(0, AcGePoint2d(start.x, start.y));
    m_centre->addVertexAt(1, AcGePoint2d(start.x, start.y));
}

PathPreview::~PathPreview() { delete m_centre; }

void PathPreview::AppendVertex(const AcGePoint3d& point, double bulge)
{
    m_centre->addVertexAt(m_centre->numVerts(), AcGePoint2d(point.x, point.y), bulge);
}

void PathPreview::RemoveLastVertex()
{
    if (m_centre->numVerts() > 0) m_centre->removeVertexAt(m_centre->numVerts() - 1);
}

void PathPreview::SetLastVertex(const AcGePoint3d& point)
{
    if (m_centre->numVerts() > 0) m_centre->setPointAt(m_centre->numVerts() - 1, AcGePoint2d(point.x, point.y));
}

// The ids stay empty with a context, since drawing appends nothing. Width 4 gives offsets of +2
// and −2, in that order.
AcDbObjectIdArray PathPreview::BuildOutline(AcGiWorldDraw* mode)
{
    AcDbObjectIdArray ids;
    if (m_centre == nullptr || m_centre->numVerts() < 2) return ids;
    // A clone is moved to the origin so that the centre line being edited keeps its place.
    auto* clone = AcDbPolyline::cast(m_centre->clone());
    if (clone == nullptr) return ids;
    AcDbEntity* entity = clone;
    const AcGeVector3d toCentre = ExtentsCentre(clone);
    MoveEntity(entity, -toCentre);
    AcGePoint2d a, b;
    clone->getPointAt(0, a);
    clone->getPointAt(1, b);
    // A first segment shorter than 0.001 is what the preview has before the cursor moves; nothing
    // is offset then.
    if (a.distanceTo(b) >= 0.001) {
        AcDbVoidPtrArray sides;
        OffsetBack(clone, m_width / 2, toCentre, sides);
        OffsetBack(clone, -m_width / 2, toCentre, sides);
        DrawOrAppend(mode, sides, 256, ids);
    }
    delete clone;
    return ids;
}

SplinePathPreview::SplinePathPreview(const AcGePoint3d& start, double width) : PathPreviewBase(width)
{
    AcGePoint3dArray fit;
    fit.append(AcGePoint3d(start.x, start.y, 0));
    fit.append(AcGePoint3d(start.x + 0.1, start.y, 0));
    m_spline = new AcDbSpline(fit, 4, 0.0);
}

SplinePathPreview::~SplinePathPreview() { delete m_spline; }

// The leading :: reaches the free function of the same name, which the member would otherwise
// hide.
void SplinePathPreview::AppendFitPoint(const AcGePoint3d& point) { ::AppendFitPoint(m_spline, point); }

void SplinePathPreview::RemoveLastFitPoint() { ::RemoveLastFitPoint(m_spline); }

int SplinePathPreview::MoveLastFitPoint(const AcGePoint3d& point) { return ::MoveLastFitPoint(m_spline, point); }

// The caller owns the clone and moves its offsets back by toCentre.
AcDbSpline* SplinePathPreview::CentredClone(AcGiWorldDraw* mode, bool trim, int minFit, AcGeVector3d& toCentre)
{
    // Trimming changes the preview's own spline: picks A and B with the cursor at C leave A and B,
    // and a second making call would find two points and answer null. With two or fewer nothing is
    // removed.
    if (mode == nullptr && trim) {
        if (m_spline->numFitPoints() <= 2) return nullptr;
        RemoveLastFitPoint();
    }
    if (m_spline->numFitPoints() < minFit) return nullptr;
    auto* clone = AcDbSpline::cast(m_spline->clone());
    if (clone == nullptr) return nullptr;
    AcDbEntity* entity = clone;
    toCentre = ExtentsCentre(clone);
    MoveEntity(entity, -toCentre);
    AcGePoint3d a, b;
    // Also refuses a spline without two fit points, which covers callers that pass a minFit of 0.
    if (clone->getFitPointAt(0, a) != Acad::eOk || clone->getFitPointAt(1, b) != Acad::eOk || a.distanceTo(b) < 0.001) {
        delete clone;
        return nullptr;
    }
    return clone;
}

// Once the offsets exist they do not depend on the clone, so it is deleted before they are drawn
// or appended.
AcDbObjectIdArray SmoothPathPreview::BuildOutline(AcGiWorldDraw* mode, bool trim)
{
    AcDbObjectIdArray ids;
    AcGeVector3d toCentre;
    AcDbSpline* clone = CentredClone(mode, trim, 0, toCentre);
    if (clone == nullptr) return ids;
    AcDbVoidPtrArray sides;
    OffsetBack(clone, m_width / 2, toCentre, sides);
    OffsetBack(clone, -m_width / 2, toCentre, sides);
    delete clone;
    DrawOrAppend(mode, sides, 256, ids);
    return ids;
}

AcDbObjectIdArray RevetmentPreview::BuildOutline(AcGiWorldDraw* mode, bool trim)
{
    AcDbObjectIdArray ids;
    AcGeVector3d toCentre;
    AcDbSpline* clone = CentredClone(mode, trim, 2, toCentre);
    if (clone == nullptr) return ids;
    AcDbVoidPtrArray plus, minus;
    OffsetBack(clone, m_width / 2, toCentre, plus);
    OffsetBack(clone, -m_width / 2, toCentre, minus);
    delete clone;
    // A reference, not a copy: the replacement below changes the very list that is appended
    // afterwards.
    AcDbVoidPtrArray& wide = m_side ? plus : minus;
    if (mode == nullptr) {
        for (int i = 0; i < wide.length(); ++i) {
            auto* curve = static_cast<AcDbCurve*>(wide[i]);
            // Null on entry makes SampleCurveToPolyline create a new polyline. It takes the offset
            // curve's slot in the list, so the curve is deleted here and DrawOrAppend takes charge
            // of the polyline. Width 5 gives a stone edge 2 wide.
            AcDbPolyline* stones = nullptr;
            SampleCurveToPolyline(curve, stones);
            stones->setConstantWidth(0.4 * m_width);
            delete curve;
            wide[i] = stones;
        }
    }
    // Colour 1 is red and 256 is by layer. The +width/2 side comes first in the ids whichever side
    // carries the stones.
    DrawOrAppend(mode, plus, m_side ? 1 : 256, ids);
    DrawOrAppend(mode, minus, m_side ? 256 : 1, ids);
    return ids;
}
