/*
 * Draws a polyline interactively, adding each accepted segment to the drawing at once. After the
 * start point, doIt loops over drags: sampler reads the cursor, update bends a two-vertex preview
 * towards it, and lineAnswer or arcAnswer acts on the click or keyword. addVertex then copies the
 * previewed segment into the database polyline behind m_plineId, which is null until the first
 * segment exists. The segment start, travel direction and bulge are kept beside that polyline and
 * must follow its last vertex, because the next arc, ortho point or length is worked out from
 * them.
 */
#include "base/entities/PolylineJig.h"

#include <cmath>

#include "base/entity/EntityOps.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "sys/CString.h"

namespace {

// Radians where angles are compared; undo also uses it as the smallest bulge that counts as an
// arc.
const double kAngleTol = 0.001;

AcGePoint3d pointOf(const ads_point p) { return AcGePoint3d(p[X], p[Y], p[Z]); }
void toAds(const AcGePoint3d& p, ads_point out)
{
    out[X] = p.x;
    out[Y] = p.y;
    out[Z] = p.z;
}
AcGePoint2d plan(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }

// Angle in the plan from 0 up to 2 pi, where atan2 alone would give negative values below the x
// axis.
double planAngle(const AcGeVector3d& v)
{
    double a = std::atan2(v.y, v.x);
    return a < 0 ? a + 2 * AcGe::kPi : a;
}

// The arc from a through m to b: its bulge, positive counter-clockwise; 0 when the points are collinear.
double bulgeThrough(const AcGePoint3d& a, const AcGePoint3d& m, const AcGePoint3d& b)
{
    const AcGeVector3d am = m - a, ab = b - a;
    // Positive when m lies left of the chord from a to b. An arc passing on the left runs
    // clockwise, hence the negative bulge for that case below.
    const double cross = ab.x * am.y - ab.y * am.x;
    if (std::fabs(cross) < 1e-12 || ab.length() < 1e-12) return 0.0;
    AcGeVector3d ma = a - m, mb = b - m;
    ma.z = mb.z = 0;
    // The inscribed angle at m is half the arc that does not hold m.
    const double inscribed = std::acos(std::max(-1.0, std::min(1.0, ma.normal().dotProduct(mb.normal()))));
    // A bulge is the tangent of a quarter of the sweep, and the arc through m sweeps 2 pi - 2 *
    // inscribed. From (0,0) through (1,-1) to (2,0) the inscribed angle is 90 degrees, so the
    // bulge is tan 45 = 1, a counter-clockwise half circle.
    const double magnitude = std::tan((AcGe::kPi - inscribed) / 2);
    return cross < 0 ? magnitude : -magnitude;
}

// The polyline's direction of travel at its last vertex (zero when it has no segment).
AcGeVector3d endDirection(const AcDbPolyline* pline)
{
    AcGeVector3d d(0, 0, 0);
    const unsigned int n = pline->numVerts();
    if (n >= 2 && pline->getFirstDeriv(double(n - 1), d) != Acad::eOk) d = AcGeVector3d(0, 0, 0);
    return d;
}

CString withDefault(const wchar_t* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

// A distance answer, or the default on Enter or anything else.
double askWidth(const wchar_t* format, double value)
{
    // acedInitGet holds only for the next input call, so it has to directly precede the prompt.
    acedInitGet(RSG_NONEG, nullptr);
    double answer = 0;
    return acedGetDist(nullptr, withDefault(format, value), &answer) == RTNORM ? answer : value;
}

}  // namespace

// Static, so the width outlives the jig and the next polyline starts with it. Callers assign
// through the reference.
double& AsdkCadPolylineJig::startWidth()
{
    static double width = 0.0;
    return width;
}

double& AsdkCadPolylineJig::endWidth()
{
    static double width = 0.0;
    return width;
}

bool& AsdkCadPolylineJig::orthoOn()
{
    static bool on = false;
    return on;
}

// A zero direction means that none is known yet: arcs then come out straight and a typed length
// runs along the x axis.
AsdkCadPolylineJig::AsdkCadPolylineJig() : m_direction(0, 0, 0) {}

// The preview itself never enters the database, only a clone does, so the jig may delete it.
AsdkCadPolylineJig::~AsdkCadPolylineJig() { delete m_preview; }

AcDbEntity* AsdkCadPolylineJig::entity() const { return m_preview; }

AcEdJig::DragStatus AsdkCadPolylineJig::sampler()
{
    // The keywords must be set before acquirePoint reads input. In line mode, closing is offered
    // only once a polyline exists.
    if (m_arcMode)
        setKeywordList(L"A CE CL D H L R S U W");
    else
        setKeywordList(m_plineId.isNull() ? L"A H L U W O" : L"A H L U W O C");
    setSpecialCursorType(kCrosshair);
    setUserInputControls(static_cast<UserInputControls>(kNullResponseAccepted | kAccept3dCoordinates));
    AcGePoint3d point;
    DragStatus status = acquirePoint(point, m_segStart);
    if (status != kNormal) return status;
    // Reporting no change spares a redraw for moves below 0.02 units.
    if (point.distanceTo(m_cursor) < 0.02) return kNoChange;
    if (!m_arcMode && orthoOn()) point = orthoPoint(point);
    m_cursor = point;
    return status;
}

Adesk::Boolean AsdkCadPolylineJig::update()
{
    // Three sources of curvature: none for a line, a picked second point, or otherwise the tangent
    // from the previous segment. The result stays in m_bulge, from where addVertex stores it.
    if (!m_arcMode)
        m_bulge = 0.0;
    else if (m_secondOn)
        m_bulge = bulgeThrough(m_segStart, m_second, m_cursor);
    else
        m_bulge = continuingBulge(m_segStart, m_cursor);
    // Only the far vertex follows the cursor; vertex 0 already sits on the segment start.
    m_preview->setPointAt(1, plan(m_cursor));
    m_preview->setBulgeAt(0, m_bulge);
    m_preview->setWidthsAt(0, startWidth(), endWidth());
    m_preview->setWidthsAt(1, endWidth(), endWidth());
    return Adesk::kTrue;
}

// The arc that leaves `from` along the current direction and ends at `to`: its tangent-chord angle is
// half its sweep, so the bulge is tan of half the angle from the direction to the chord. Straight ahead,
// straight back or without a direction the segment is straight.
double AsdkCadPolylineJig::continuingBulge(const AcGePoint3d& from, const AcGePoint3d& to) const
{
    AcGeVector3d t = m_direction, chord = to - from;
    t.z = chord.z = 0;
    if (t.length() < 1e-12 || chord.length() < 1e-12) return 0.0;
    double d = planAngle(chord) - planAngle(t);
    if (d < 0) d += 2 * AcGe::kPi;
    // Must come before the tangent: near pi, tan(d / 2) would grow without bound.
    if (d < kAngleTol || 2 * AcGe::kPi - d < kAngleTol || std::fabs(d - AcGe::kPi) < kAngleTol) return 0.0;
    // Turns to the right become negative. With the direction at 0 degrees, a chord at 45 gives tan
    // 22.5 = 0.414, a counter-clockwise quarter circle; a chord at 315 becomes -45 and gives
    // -0.414.
    if (d > AcGe::kPi) d -= 2 * AcGe::kPi;
    return std::tan(d / 2);
}

// Ortho is relative to the last segment, not to the axes. The cursor is projected onto the line of
// travel and onto its normal, and the projection farther from the segment start wins: travelling
// along x from (0,0), a cursor at (5,2) yields (5,0) rather than (0,2). Without a segment to refer
// to, the cursor comes back unchanged.
AcGePoint3d AsdkCadPolylineJig::orthoPoint(const AcGePoint3d& cursor) const
{
    AcDbPolyline* pline = nullptr;
    if (acdbOpenObject(pline, m_plineId, AcDb::kForRead) != Acad::eOk) return cursor;
    AcGePoint3d last;
    const unsigned int n = pline->numVerts();
    AcGeVector3d t = endDirection(pline);
    if (n >= 2) pline->getPointAt(n - 1, last);
    // Everything needed has been read, so the polyline is closed ahead of the returns below.
    pline->close();
    t.z = 0;
    if (n < 2 || t.length() < 1e-12) return cursor;
    t = t.normal();
    const AcGeVector3d nrm(-t.y, t.x, 0);
    const AcGeVector3d c = cursor - last;
    AcGePoint3d a = last + t * c.dotProduct(t), b = last + nrm * c.dotProduct(nrm);
    return a.distanceTo(m_segStart) >= b.distanceTo(m_segStart) ? a : b;
}

void AsdkCadPolylineJig::doIt()
{
    ads_point p;
    if (acedGetPoint(nullptr, L"\n指定起点:", p) != RTNORM) return;
    const AcGePoint3d start = pointOf(p);
    m_preview = new AcDbPolyline();
    // Both vertices start on the same point, so the preview has its one segment from the outset
    // and update need only move the end.
    m_preview->addVertexAt(0, plan(start), 0, startWidth(), endWidth());
    m_preview->addVertexAt(1, plan(start), 0, startWidth(), endWidth());
    m_segStart = m_cursor = start;
    m_arcMode = false;
    while (true) {
        if (m_arcMode)
            setDispPrompt(
                L"\n[角度(A)/圆心(CE)/闭合(CL)/方向(D)/半宽(H)/直线(L)/半径(R)/第二个点(S)/放弃(U)/宽度(W)]:");
        else if (m_plineId.isNull())
            setDispPrompt(L"\n指定下一个点或 [圆弧(A)/半宽(H)/长度(L)/放弃(U)/宽度(W)/正交(O)]:");
        else
            setDispPrompt(L"\n指定下一个点或 [圆弧(A)/闭合(C)/半宽(H)/长度(L)/放弃(U)/宽度(W)/正交(O)]:");
        const DragStatus status = drag();
        std::wstring keyword;
        // Statuses from kKW1 upwards stand for keywords, whose text has to be fetched separately.
        // For Enter the string stays empty, which both answer methods treat as the end.
        if (status >= kKW1) {
            ACHAR buffer[64] = {0};
            acedGetInput(buffer, 64);
            keyword = buffer;
        }
        if ((m_arcMode ? arcAnswer(status, keyword) : lineAnswer(status, keyword)) == Step::kEnd) return;
    }
}

AsdkCadPolylineJig::Step AsdkCadPolylineJig::lineAnswer(DragStatus status, const std::wstring& keyword)
{
    if (status == kNormal) {
        // m_cursor rather than the raw pick, since sampler may have moved it to the ortho point.
        addVertex(m_cursor);
        return Step::kGoOn;
    }
    if (status == kCancel) {
        cancel();
        return Step::kEnd;
    }
    if (keyword == L"A")
        m_arcMode = true;
    else if (keyword == L"H")
        askWidths(true);
    else if (keyword == L"L")
        askLength();
    else if (keyword == L"U")
        undo();
    else if (keyword == L"W")
        askWidths(false);
    else if (keyword == L"O") {
        orthoOn() = !orthoOn();
        acutPrintf(orthoOn() ? L"\n<正交 开>" : L"\n<正交 关>");
    } else if (keyword == L"C") {
        close();
        return Step::kEnd;
    } else
        return Step::kEnd;
    return Step::kGoOn;
}

AsdkCadPolylineJig::Step AsdkCadPolylineJig::arcAnswer(DragStatus status, const std::wstring& keyword)
{
    if (status == kNormal) {
        // A second point serves one arc only. Clearing it here does not disturb this arc, whose
        // bulge update has already worked out.
        m_secondOn = false;
        addVertex(m_cursor);
        return Step::kGoOn;
    }
    if (status == kCancel) {
        cancel();
        return Step::kEnd;
    }
    if (keyword == L"CL") {
        close();
        return Step::kEnd;
    }
    if (keyword == L"D")
        askDirection();
    else if (keyword == L"H")
        askWidths(true);
    else if (keyword == L"L") {
        m_preview->setBulgeAt(0, 0.0);
        m_arcMode = false;
        m_bulge = 0.0;
    } else if (keyword == L"S")
        askSecondPoint();
    else if (keyword == L"U")
        undo();
    else if (keyword == L"W")
        askWidths(false);
    else if (keyword == L"A" || keyword == L"CE" || keyword == L"R")
        askArcBy(keyword);
    else
        return Step::kEnd;
    return Step::kGoOn;
}

// Before the call, both m_bulge and the preview's bulge must describe the segment: the first goes
// to the database polyline, the second yields the end direction.
void AsdkCadPolylineJig::addVertex(const AcGePoint3d& point)
{
    m_preview->setPointAt(1, plan(point));
    AcGeVector3d d;
    // The tangent at parameter 1 is the direction at the segment's end, also for an arc. It has to
    // be read before the preview is collapsed below; a segment of no length keeps the old
    // direction.
    if (m_preview->getFirstDeriv(1.0, d) == Acad::eOk && d.length() > 1e-12) m_direction = d;
    // The first segment brings both its vertices in as a clone of the preview; later ones append a
    // single vertex.
    if (m_plineId.isNull()) {
        auto* copy = AcDbPolyline::cast(m_preview->clone());
        if (copy == nullptr) return;
        copy->setDatabaseDefaults(acdbHostApplicationServices()->workingDatabase());
        if (!AddEntToDb(copy, m_plineId)) {
            delete copy;
            return;
        }
    } else {
        AcDbPolyline* pline = nullptr;
        if (acdbOpenObject(pline, m_plineId, AcDb::kForWrite) != Acad::eOk) return;
        const unsigned int n = pline->numVerts();
        // Widths belong to the vertex a segment starts from, so the former last vertex takes them.
        if (n > 0) pline->setWidthsAt(n - 1, startWidth(), endWidth());
        pline->addVertexAt(n, plan(point), 0, endWidth(), endWidth());
        pline->close();
    }
    AcDbPolyline* pline = nullptr;
    if (acdbOpenObject(pline, m_plineId, AcDb::kForWrite) == Acad::eOk) {
        // The bulge too sits on the starting vertex, which is now the last but one in either case.
        if (pline->numVerts() >= 2) pline->setBulgeAt(pline->numVerts() - 2, m_bulge);
        pline->close();
    }
    m_segStart = point;
    m_preview->setPointAt(0, plan(point));
    m_preview->setPointAt(1, plan(point));
    // The next segment continues at the width where this one ended: after a taper from 0 to 2 it
    // starts out 2 wide.
    startWidth() = endWidth();
}

void AsdkCadPolylineJig::askWidths(bool half)
{
    // Full widths are stored; the half option only converts. A stored 3 is offered as 1.5, and an
    // answer of 2 is kept as 4.
    if (half) {
        const double s = askWidth(L"\n输入起点半宽<%0.4f>:", startWidth() / 2);
        const double e = askWidth(L"\n输入终点半宽<%0.4f>:", endWidth() / 2);
        startWidth() = 2 * s;
        endWidth() = 2 * e;
    } else {
        startWidth() = askWidth(L"\n输入起点线宽<%0.4f>:", startWidth());
        endWidth() = askWidth(L"\n输入终点线宽<%0.4f>:", endWidth());
    }
}

void AsdkCadPolylineJig::askLength()
{
    // From the last vertex along the direction of travel; before the first segment from the start point
    // along the x axis.
    AcGePoint3d base = m_segStart;
    AcDbPolyline* pline = nullptr;
    if (acdbOpenObject(pline, m_plineId, AcDb::kForRead) == Acad::eOk) {
        if (pline->numVerts() > 0) pline->getPointAt(pline->numVerts() - 1, base);
        pline->close();
    }
    ads_point b;
    toAds(base, b);
    double length = 0;
    // Without an answer nothing has changed yet, and the drag loop simply resumes.
    if (acedGetDist(b, L"\n指定长度:", &length) != RTNORM) return;
    AcGeVector3d dir = m_direction;
    dir.z = 0;
    dir = dir.length() > 1e-12 ? dir.normal() : AcGeVector3d::kXAxis;
    // A bulge left over from an arc would otherwise bend this straight segment and falsify its end
    // direction.
    m_bulge = 0.0;
    m_preview->setBulgeAt(0, 0.0);
    addVertex(base + dir * length);
}

void AsdkCadPolylineJig::askDirection()
{
    ads_point b, p;
    toAds(m_segStart, b);
    // Only the angle of this vector matters to the next arc, not its length. It lasts until
    // addVertex replaces it with the direction at the new end.
    if (acedGetPoint(b, L"\n指定方向:", p) == RTNORM) m_direction = pointOf(p) - m_segStart;
}

void AsdkCadPolylineJig::askSecondPoint()
{
    m_secondOn = true;
    ads_point p;
    if (acedGetPoint(nullptr, L"\n指定圆弧上的第二个点:", p) == RTNORM)
        m_second = pointOf(p);
    else
        m_secondOn = false;
}

// Takes one arc by included angle, centre or radius, each followed by an end point. A cancelled
// prompt or impossible geometry returns before addVertex, leaving the polyline as it was.
void AsdkCadPolylineJig::askArcBy(const std::wstring& option)
{
    ads_point b, p;
    toAds(m_segStart, b);
    AcGePoint3d centre;
    double value = 0;
    if (option == L"A") {
        acedInitGet(RSG_NOZERO, nullptr);
        // A negative angle is allowed and gives a clockwise arc. At 360 degrees the quarter angle
        // would reach 90, where the tangent has no finite value.
        if (acedGetReal(L"\n指定圆弧的包含角:", &value) != RTNORM || std::fabs(value) >= 360.0) return;
    } else if (option == L"CE") {
        if (acedGetPoint(b, L"\n指定圆弧的圆心:", p) != RTNORM) return;
        centre = pointOf(p);
        // The end point prompt now takes the centre as its base point instead of the segment
        // start.
        toAds(centre, b);
    } else {
        acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
        if (acedGetDist(b, L"\n指定圆弧的半径:", &value) != RTNORM) return;
    }
    if (acedGetPoint(b, L"\n指定圆弧的端点:", p) != RTNORM) return;
    AcGePoint3d end = pointOf(p);
    double bulge = 0;
    if (option == L"A") {
        // A quarter of the included angle: 180 degrees gives tan 45 = 1, and 90 gives 0.414.
        bulge = std::tan(value * AcGe::kPi / 180.0 / 4);
    } else if (option == L"CE") {
        // Counter-clockwise about the centre, ending on the ray through the picked point.
        AcGeVector3d from = m_segStart - centre, to = end - centre;
        from.z = to.z = 0;
        if (from.length() < 1e-12 || to.length() < 1e-12) return;
        // The pick gives only a direction; the end is pulled onto the circle. With the centre at
        // (0,0), the start at (2,0) and a pick at (0,5), the arc ends at (0,2), sweeps 90 degrees
        // and has bulge 0.414.
        end = centre + to.normal() * from.length();
        double sweep = planAngle(to) - planAngle(from);
        if (sweep <= 0) sweep += 2 * AcGe::kPi;
        bulge = std::tan(sweep / 4);
    } else {
        // The minor arc of that radius, counter-clockwise.
        const double half = plan(m_segStart).distanceTo(plan(end)) / 2;
        // A chord longer than the diameter fits no circle of that radius, and the square root
        // below would be taken of a negative number.
        if (half < 1e-12 || half > value) return;
        // The arc's height over half its chord: radius 5 with a half chord of 3 gives (5 - 4) / 3
        // = 0.333.
        bulge = (value - std::sqrt(value * value - half * half)) / half;
    }
    m_bulge = bulge;
    m_preview->setBulgeAt(0, bulge);
    addVertex(end);
}

void AsdkCadPolylineJig::undo()
{
    AcDbPolyline* pline = nullptr;
    if (acdbOpenObject(pline, m_plineId, AcDb::kForWrite) != Acad::eOk) return;
    const unsigned int n = pline->numVerts();
    // The first vertex always stays. Before the first segment there is no polyline to open, so
    // undo does nothing.
    if (n >= 2) {
        pline->removeVertexAt(n - 1);
        pline->getPointAt(n - 2, m_segStart);
        m_direction = endDirection(pline);
        double bulge = 0;
        // This is the bulge of the segment that is now last. The mode follows it, so undoing back
        // to an arc resumes arc mode and back to a line resumes line mode; with no segment left it
        // stays 0, which means lines.
        if (n >= 3) pline->getBulgeAt(n - 3, bulge);
        m_arcMode = std::fabs(bulge) >= kAngleTol;
        m_preview->setPointAt(0, plan(m_segStart));
    }
    pline->close();
}

void AsdkCadPolylineJig::close()
{
    AcDbPolyline* pline = nullptr;
    if (acdbOpenObject(pline, m_plineId, AcDb::kForWrite) != Acad::eOk) return;
    const unsigned int n = pline->numVerts();
    if (n == 0) {
        pline->close();
        return;
    }
    if (m_arcMode) {
        // Start and cursor are overwritten freely here, because both callers end the command after
        // closing.
        pline->getPointAt(0, m_segStart);
        pline->getPointAt(n - 1, m_cursor);
        m_direction = endDirection(pline);
        // The closing arc continues from the last vertex to the first.
        const AcGePoint3d first = m_segStart;
        pline->setBulgeAt(n - 1, continuingBulge(m_cursor, first));
    }
    // The closing segment starts from the last vertex, so its widths go there, like its bulge.
    pline->setWidthsAt(n - 1, startWidth(), endWidth());
    pline->setClosed(Adesk::kTrue);
    pline->close();
}

// Cancelling discards the whole polyline, not just the segment being dragged, since earlier
// segments are already in the database. With a null id nothing opens and nothing is erased.
void AsdkCadPolylineJig::cancel()
{
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, m_plineId, AcDb::kForWrite) == Acad::eOk) {
        ent->erase();
        ent->close();
    }
    m_plineId = AcDbObjectId::kNull;
}
