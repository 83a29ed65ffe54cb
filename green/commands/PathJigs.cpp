/*
 * Takes the points of a path band while its preview follows the cursor. Run creates the preview
 * and calls drag in a loop; during a drag, sampler turns the cursor into m_current and update
 * moves the preview's last point there. The status drag returns tells Run whether to fix a point,
 * obey a keyword, or finish. The last vertex or fit point is thus the moving one, and those before
 * it are fixed. The caller runs the jig first and then reads Result, which stays empty after a
 * cancel, and Width.
 */
#include "green/commands/PathJigs.h"

#include <cmath>

#include "base/curve/VertsAndBulges.h"
#include "ed/acedads.h"
#include "sys/CString.h"

namespace {

const double kPolylineStill = 0.2;  // cursor moves up to this are not followed (drawing units, not scaled)
const double kSplineStill = 0.001;

AcGePoint3d Flat(AcGePoint3d p)
{
    p.z = 0;
    return p;
}

// Reads a vertex as a flat point with z 0. The index must be in range; callers check the vertex
// count first.
AcGePoint3d VertexAt(const AcDbPolyline* pline, int i)
{
    AcGePoint2d p;
    pline->getPointAt(static_cast<unsigned int>(i), p);
    return AcGePoint3d(p.x, p.y, 0);
}

// "\n输入宽度<%0.2f>:" into the width; Enter keeps it. False only when the answer was neither.
bool AskWidth(double& width)
{
    CString prompt;
    prompt.Format(_T("\n输入宽度<%0.2f>:"), width);
    double value = width;
    const int rc = acedGetDist(nullptr, prompt, &value);
    if (rc == RTNORM) width = value;
    return rc == RTNORM || rc == RTNONE;
}

// Accepting the null response is what lets Enter arrive as kNull, on which both Run loops build
// the outline.
const AcEdJig::UserInputControls kControls =
    static_cast<AcEdJig::UserInputControls>(AcEdJig::kAccept3dCoordinates | AcEdJig::kNullResponseAccepted);

}  // namespace

bool IntersectLines(const AcGePoint3d& p, const AcGeVector3d& u, const AcGePoint3d& q, const AcGeVector3d& v,
                    AcGePoint3d& at)
{
    const double cross = u.x * v.y - u.y * v.x;
    // The limit grows with the lengths of both directions, so the test for parallel lines depends
    // on their angle and not on the drawing's scale.
    if (std::fabs(cross) <= 1e-12 * (u.length() * v.length()) || u.length() == 0 || v.length() == 0) return false;
    // The distance along u, in multiples of u. From (0,0) along (1,0) and from (3,−2) along (0,1),
    // cross is 1 and t is 3, so the lines meet at (3,0).
    const double t = ((q.x - p.x) * v.y - (q.y - p.y) * v.x) / cross;
    at = AcGePoint3d(p.x + t * u.x, p.y + t * u.y, 0);
    return true;
}

bool OrthoCandidates(const AcDbPolyline* centre, const AcGePoint3d& point, AcGePoint3d& first, AcGePoint3d& second)
{
    const int n = static_cast<int>(centre->numVerts());
    if (n < 3) {
        first = second = point;
        return true;
    }
    // The last vertex follows the cursor, so the last fixed segment runs from n − 3 to n − 2. With
    // a at (0,0), b at (10,0) and the cursor at (14,3), the candidates are (14,0) and (10,3).
    const AcGePoint3d a = VertexAt(centre, n - 3), b = VertexAt(centre, n - 2);
    const AcGeVector3d d = b - a, normal(-d.y, d.x, 0);
    return IntersectLines(a, d, point, normal, first) && IntersectLines(b, normal, point, d, second);
}

int& PathOrtho()
{
    static int on = 1;
    return on;
}

PolylinePathJig::PolylinePathJig(const AcGePoint3d& start, double width)
    : m_current(start), m_previousSample(start), m_lastFixed(start), m_width(width)
{}

AcEdJig::DragStatus PolylinePathJig::sampler()
{
    // The position in this list decides the status Run receives: A is kKW1, W kKW2, O kKW3 and U
    // kKW4. Reordering the letters means changing the branches there.
    setKeywordList(_T("A W O U"));
    setSpecialCursorType(kCrosshair);
    setUserInputControls(kControls);
    AcGePoint3d sample;
    const DragStatus status = acquirePoint(sample, m_lastFixed);
    // Keywords, Enter and cancel pass through unchanged for Run to handle.
    if (status != kNormal) return status;
    // Compared with the last raw sample and not with m_current, which ortho may have moved away
    // from the cursor.
    if (sample.distanceTo(m_previousSample) <= kPolylineStill) return kNoChange;
    AcDbPolyline* centre = m_preview->CentreLine();
    const int n = static_cast<int>(centre->numVerts());
    // The arc runs from the last fixed vertex through the stored middle point to the cursor.
    if (m_arcPending && n >= 2) GetBulge(VertexAt(centre, n - 2), m_arcMiddle, sample, m_bulge);
    m_current = sample;
    AcGePoint3d first, second;
    // Taking the candidate farther from the last fixed point gives the one nearer the cursor. For
    // a last point (10,0) and cursor (14,3), (14,0) is 4 away and (10,3) is 3 away, so (14,0) is
    // used.
    if (PathOrtho() && OrthoCandidates(centre, sample, first, second))
        m_current = second.distanceTo(m_lastFixed) < first.distanceTo(m_lastFixed) ? first : second;
    m_previousSample = sample;
    return status;
}

Adesk::Boolean PolylinePathJig::update()
{
    AcDbPolyline* centre = m_preview->CentreLine();
    const int n = static_cast<int>(centre->numVerts());
    // A segment's bulge sits on its start vertex, here the last fixed one. Writing zero when no
    // arc is pending makes the dragged segment straight again.
    if (n >= 2) centre->setBulgeAt(static_cast<unsigned int>(n - 2), m_arcPending ? m_bulge : 0.0);
    m_preview->SetLastVertex(m_current);
    return Adesk::kTrue;
}

void PolylinePathJig::Run()
{
    // sampler and update use the preview without a check, so it must exist before the first drag.
    // The destructor deletes it.
    m_preview = new PathPreview(m_lastFixed, m_width);
    while (true) {
        setDispPrompt(m_started ? _T("\n指定下一点[弧道路(A)路宽(W)正交(O)回退(U)]:")
                                : _T("\n指定下一点[弧道路(A)路宽(W)正交(O)]:"));
        const DragStatus status = drag();
        if (status == kNormal) {
            m_started = true;
            m_arcPending = false;
            // An arc needs two clicks. The first after the keyword only stores the middle point
            // and adds no vertex; the next one falls through and fixes the arc's end.
            if (m_arcArmed) {
                m_arcMiddle = m_current;
                m_arcArmed = false;
                m_arcPending = true;
                continue;
            }
            m_preview->AppendVertex(m_current, 0.0);
            m_lastFixed = m_current;
            m_bulge = 0.0;
        } else if (status == kKW1) {
            m_arcArmed = true;
        } else if (status == kKW2) {
            if (AskWidth(m_width)) m_preview->SetWidth(m_width);
        } else if (status == kKW3) {
            PathOrtho() = !PathOrtho();
            acutPrintf(PathOrtho() ? _T("\n<正交 开>") : _T("\n<正交 关>"));
        } else if (status == kKW4) {
            if (!m_started) continue;
            AcDbPolyline* centre = m_preview->CentreLine();
            // With an arc pending, undo gives up only the arc and keeps the vertices. Otherwise
            // the moving vertex is removed and the last clicked one moves instead: with P0, P1, P2
            // and the cursor vertex, P2 becomes the moving one and P1 the last fixed.
            if (m_arcPending) {
                const int n = static_cast<int>(centre->numVerts());
                if (n >= 2) centre->setBulgeAt(static_cast<unsigned int>(n - 2), 0.0);
                m_arcPending = false;
            } else {
                m_preview->RemoveLastVertex();
                const int n = static_cast<int>(centre->numVerts());
                if (n > 0) {
                    centre->setBulgeAt(static_cast<unsigned int>(n - 1), 0.0);
                    if (n >= 2) m_lastFixed = VertexAt(centre, n - 2);
                }
            }
        } else if (status == kNull) {
            if (m_started) {
                // Pulls the moving vertex back onto the last fixed point, so the segment still
                // being dragged does not become part of the outline.
                m_preview->SetLastVertex(m_lastFixed);
                m_result = m_preview->BuildOutline(nullptr);
            }
            return;
        } else {
            return;
        }
    }
}

SplinePathJig::SplinePathJig(const AcGePoint3d& start, double width, int mode)
    : m_current(Flat(start)), m_start(Flat(start)), m_lastFixed(Flat(start)), m_mode(mode), m_width(width)
{}

AcEdJig::DragStatus SplinePathJig::sampler()
{
    // W, C and U hold the same places in both lists, so Run can share their branches; S comes
    // fourth and exists only for kRevetment.
    setKeywordList(m_mode == kRevetment ? _T("W C U S P") : _T("W C U"));
    setSpecialCursorType(kCrosshair);
    setUserInputControls(kControls);
    AcGePoint3d sample;
    const DragStatus status = acquirePoint(sample, m_current);
    if (status != kNormal) return status;
    sample.z = 0;
    if (sample.distanceTo(m_current) < kSplineStill) return kNoChange;
    m_current = sample;
    return status;
}

Adesk::Boolean SplinePathJig::update()
{
    m_preview->MoveLastFitPoint(m_current);
    return Adesk::kTrue;
}

void SplinePathJig::Run()
{
    if (m_mode == kRevetment)
        m_preview = new RevetmentPreview(m_start, m_width);
    else
        m_preview = new SmoothPathPreview(m_start, m_width);
    while (true) {
        if (m_mode == kRevetment)
            setDispPrompt(m_started ? _T("\n指定下一点[路宽(W)/闭合(C)/改方向(S)/回退(U)]:")
                                    : _T("\n指定下一点[路宽(W)改方向(S)]:"));
        else
            setDispPrompt(m_started ? _T("\n指定下一点[路宽(W)/闭合(C)/回退(U)]:") : _T("\n指定下一点[路宽(W)]:"));
        const DragStatus status = drag();
        if (status == kNormal) {
            m_started = true;
            m_current.z = 0;
            if (m_preview->MoveLastFitPoint(m_current)) {
                // The clicked point is fixed and a new moving one is added slightly to its right,
                // so the two do not coincide: a click at (5,2) adds (5.1,2).
                m_current.x += 0.1;
                m_preview->AppendFitPoint(m_current);
                m_lastFixed = m_current;
            }
        } else if (status == kKW1) {
            if (AskWidth(m_width)) m_preview->SetWidth(m_width);
        } else if (status == kKW2) {
            // Closing swaps the moving point for the start point, so the curve ends where it
            // began, and finishes the command at once.
            m_preview->RemoveLastFitPoint();
            m_preview->AppendFitPoint(m_start);
            m_result = m_preview->BuildOutline(nullptr, false);
            return;
        } else if (status == kKW3) {
            if (!m_started) continue;
            m_preview->RemoveLastFitPoint();
            const int n = m_preview->Spline()->numFitPoints();
            // The last remaining fit point becomes the moving one, and the drag continues from its
            // position. With fewer than three points left, the jig returns to its opening prompt
            // and ignores further undo.
            if (n > 0) m_preview->Spline()->getFitPointAt(n - 1, m_current);
            if (n < 3) m_started = false;
        } else if (status == kKW4 && m_mode == kRevetment) {
            m_preview->ToggleSide();
        } else if (status == kNull) {
            m_result = m_preview->BuildOutline(nullptr, true);
            return;
        } else {
            return;
        }
    }
}
