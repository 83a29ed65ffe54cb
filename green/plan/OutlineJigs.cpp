/*
 * Grows a polyline while the mouse moves and closes it on a click. The sampler advances a last
 * point by one fixed step towards the cursor, and update turns that new point into vertices, so
 * both share the last point and the outline that run creates. After the click run has the gap back
 * to the start filled, sets the closed flag and hands the outline to the drawing. The toothed
 * variant replaces the vertex pattern in update and in the closing walk, and keeps the sampling.
 */
#include "green/plan/OutlineJigs.h"

#include <cmath>

#include "base/curve/VertsAndBulges.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGeConstants.h"

namespace {

void AppendVertex(AcDbPolyline* outline, const AcGePoint3d& p, double bulge)
{
    outline->addVertexAt(outline->numVerts(), AcGePoint2d(p.x, p.y), bulge);
}

// The unit direction of the step turned a quarter to the right.
AcGeVector3d RightOf(const AcGeVector3d& d) { return AcGeVector3d(d.y, -d.x, 0); }

}  // namespace

// Three points stand in for the whole path, which need not be closed yet. The path (0,0), (10,0),
// (10,10) has its middle at (10,0), and that triangle turns counterclockwise, so the answer is
// false. Points on one line have no winding and count as clockwise. The triangle is not in a
// database, so it is deleted here.
bool IsPathClockwise(AcDbPolyline* outline)
{
    if (!outline || outline->numVerts() < 2) return true;
    double endParam = 0.0, length = 0.0;
    AcGePoint3d first, middle, last;
    outline->getStartPoint(first);
    outline->getEndPoint(last);
    if (outline->getEndParam(endParam) != Acad::eOk || outline->getDistAtParam(endParam, length) != Acad::eOk ||
        outline->getPointAtDist(length / 2, middle) != Acad::eOk)
        return true;
    AcDbPolyline* triangle = new AcDbPolyline(3);
    AppendVertex(triangle, first, 0);
    AppendVertex(triangle, middle, 0);
    AppendVertex(triangle, last, 0);
    triangle->setClosed(Adesk::kTrue);
    int winding = 0;
    const int known = polyWindingNumber(triangle, winding);
    delete triangle;
    return !known || winding < 0 || winding == 0;
}

ScallopOutlineJig::ScallopOutlineJig(const AcGePoint3d& start, double step) : m_last(start), m_step(step) {}

// The outline belongs to the jig until run appends it; run then clears the pointer so that this
// delete does not touch a database entity.
ScallopOutlineJig::~ScallopOutlineJig() { delete m_outline; }

AcDbEntity* ScallopOutlineJig::entity() const { return m_outline; }

AcEdJig::UserInputControls ScallopOutlineJig::InputControls() const { return kAccept3dCoordinates; }

AcEdJig::DragStatus ScallopOutlineJig::sampler()
{
    setUserInputControls(InputControls());
    AcGePoint3d at;
    const DragStatus status = acquirePoint(at, m_last);
    if (status != kNormal) return status;
    // No vertex falls until the cursor is more than a step away. With step 2 and the cursor 5 away
    // the last point moves by 2 in this sample and by 2 in the next, then rests 1 short of the
    // cursor.
    if (at.distanceTo(m_last) <= m_step) return kNoChange;
    m_last += (at - m_last).normal() * m_step;
    return kNormal;
}

Adesk::Boolean ScallopOutlineJig::update()
{
    AppendVertex(m_outline, m_last, 0.5);
    // The turning direction can change as the path grows, so all bulges are set again, not just
    // the newest. A bulge of 0.5 is an arc of about 106°.
    if (m_outline->numVerts() > 2) {
        const double bulge = IsPathClockwise(m_outline) ? -0.5 : 0.5;
        for (unsigned int i = 0; i < m_outline->numVerts(); ++i) m_outline->setBulgeAt(i, bulge);
    }
    return Adesk::kTrue;
}

void ScallopOutlineJig::CloseBack()
{
    AcGePoint3d start, end;
    m_outline->getStartPoint(start);
    m_outline->getEndPoint(end);
    const double distance = start.distanceTo(end);
    // With start and end in one place there is no gap to fill and no direction to take.
    if (distance <= 0.0) return;
    const AcGeVector3d d = (start - end).normal();
    const double bulge = IsPathClockwise(m_outline) ? -0.5 : 0.5;
    AcGePoint3d q = end;
    // With a gap of 5 and step 2, vertices fall at 2 and 4, and the closing segment spans the last
    // 1. A gap of exactly 4 gets one vertex, so none lands on the start.
    for (double s = m_step; s < distance; s += m_step) {
        q += d * m_step;
        AppendVertex(m_outline, q, bulge);
    }
}

void ScallopOutlineJig::run()
{
    // The first vertex lies one step from the start point.
    m_outline = new AcDbPolyline;
    setDispPrompt(_T("\n移动或点取鼠标确定下一点:"));
    if (drag() != kNormal || m_outline->numVerts() < 2) {
        delete m_outline;
        m_outline = nullptr;
        return;
    }
    // Must come before setClosed: the end point of a closed polyline is its start, so the gap
    // would measure 0 and stay unfilled.
    CloseBack();
    m_outline->setClosed(Adesk::kTrue);
    append();
    m_outline = nullptr;
}

// A bulge is the tangent of a quarter of the arc's angle; 41/360 of π is 20.5°, so the bulge is
// about 0.374 and each arc spans 82°.
ToothOutlineJig::ToothOutlineJig(const AcGePoint3d& start, double step)
    : ScallopOutlineJig(start, step), m_arcAngle(AcGe::kPi * 41 / 360), m_arcBulge(std::tan(AcGe::kPi * 41 / 360))
{}

AcEdJig::UserInputControls ToothOutlineJig::InputControls() const
{
    return static_cast<UserInputControls>(kAccept3dCoordinates | kNoZeroResponseAccepted | kNoNegativeResponseAccepted);
}

// From (0,0) to (12,0) with step 12 the vertices are (5,−2.4), the tip (6,−3), (7,−2.4) and
// (12,0). A bulge belongs to the segment that leaves its vertex: the two sides of the tooth are
// straight, and the arc into its first base comes from the bulge of the vertex before. The two
// points must differ, as the direction is taken from them.
void ToothOutlineJig::AppendToothStep(const AcGePoint3d& q, const AcGePoint3d& next)
{
    const AcGeVector3d d = (next - q).normal(), n = RightOf(d);
    const double L = m_step;
    const AcGePoint3d mid = q + (next - q) / 2;
    AppendVertex(m_outline, mid - d * (L / 12) + n * (0.2 * L), 0.0);
    AppendVertex(m_outline, mid + n * (0.25 * L), 0.0);
    AppendVertex(m_outline, mid + d * (L / 12) + n * (0.2 * L), m_arcBulge);
    AppendVertex(m_outline, next, m_arcBulge);
}

Adesk::Boolean ToothOutlineJig::update()
{
    if (m_outline->numVerts() >= 1) {
        AcGePoint3d end;
        m_outline->getEndPoint(end);
        AppendToothStep(end, m_last);
    } else {
        // The first vertex has no step behind it, so it gets no tooth; its bulge shapes the arc to
        // the first one.
        AppendVertex(m_outline, m_last, m_arcBulge);
    }
    return Adesk::kTrue;
}

void ToothOutlineJig::CloseBack()
{
    AcGePoint3d start, end;
    m_outline->getStartPoint(start);
    m_outline->getEndPoint(end);
    const double distance = start.distanceTo(end);
    if (distance <= 0.0) return;
    const AcGeVector3d d = (start - end).normal();
    AcGePoint3d q = end;
    // The rest of at most one step gets no tooth: the closed flag spans it with a single arc, from
    // the bulge of the last vertex.
    for (double s = m_step; s < distance; s += m_step) {
        const AcGePoint3d next = q + d * m_step;
        AppendToothStep(q, next);
        q = next;
    }
}
