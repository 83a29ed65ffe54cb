/*
 * Drives the interactive drawing of a spline: sampling reads the cursor, updating drags the last
 * fit point of a preview, and the prompt loop turns clicks and keywords into fit points added,
 * moved or removed. The last fit point is provisional and follows the cursor, so an accepted click
 * fixes it and appends a fresh one. On Enter or C a clone of the spline is wrapped in an
 * AsdkCurveText and added to the database. During the drag the same routine draws only the offset
 * edges of the band and stores nothing.
 */
#include "base/entities/SplineJig.h"

#include "base/commands/AnalysisLineCommands.h"
#include "base/entities/AsdkCurveText.h"
#include "base/curve/SplineFitPoints.h"
#include "base/entity/EntityOps.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbExtents.h"
#include "ed/acedads.h"
#include "gi/AcGiWorldDraw.h"
#include "sys/CString.h"
#include "sys/Crt.h"

namespace {

AcGePoint3d flat(AcGePoint3d p)
{
    p.z = 0;
    return p;
}

}  // namespace

AsdkSpline::AsdkSpline(const AcGePoint3d& start, double width) : m_width(width)
{
    AcGePoint3dArray fit;
    fit.append(flat(start));
    fit.append(AcGePoint3d(start.x + 0.1, start.y, 0));
    m_spline = new AcDbSpline(fit, 4, 0.0);
}

AsdkSpline::~AsdkSpline() { delete m_spline; }

Adesk::Boolean AsdkSpline::subWorldDraw(AcGiWorldDraw* mode)
{
    if (mode->regenAbort()) return Adesk::kTrue;
    const AcGiRegenType type = mode->regenType();
    if (type == kAcGiStandardDisplay || type == kAcGiForExplode || type == kAcGiSaveWorldDrawForProxy)
        makeEntities(mode, 0);
    return Adesk::kTrue;
}

AcDbObjectIdArray AsdkSpline::makeEntities(AcGiWorldDraw*, int) { return AcDbObjectIdArray(); }

void AsdkSpline::appendFitPoint(const AcGePoint3d& point) { AppendFitPoint(m_spline, point); }

void AsdkSpline::removeLastFitPoint() { RemoveLastFitPoint(m_spline); }

int AsdkSpline::moveLastFitPoint(const AcGePoint3d& point) { return MoveLastFitPoint(m_spline, point); }

// With a null mode the result is stored and its id returned; with a mode it is only drawn and the
// array stays empty. finish tells whether the last fit point is still the provisional one and has
// to go first.
AcDbObjectIdArray AsdkFxxLine::makeEntities(AcGiWorldDraw* mode, int finish)
{
    AcDbObjectIdArray ids;
    if (m_spline == nullptr) return ids;
    if (mode == nullptr && finish) {
        // Two points are just the start and the provisional point, so nothing was clicked. After
        // one click there are three, and dropping the last leaves a spline of two.
        if (m_spline->numFitPoints() <= 2) return ids;
        removeLastFitPoint();
    }
    auto* clone = AcDbSpline::cast(m_spline->clone());
    if (clone == nullptr) return ids;
    auto* line = new AsdkCurveText(clone);
    line->setDataByDlg();
    line->setScale(_ttof(g_Optbook.drawScale));
    if (mode == nullptr) {
        AcDbObjectId id;
        if (AddEntToDb(line, id))
            ids.append(id);
        else
            delete line;
        return ids;
    }
    // The band's outer edges, offset near the origin so that far coordinates keep their precision.
    const double e = line->getWidth() * line->getScale();
    AcDbExtents extents;
    AcGePoint3d a, b;
    // The first two fit points coincide while the cursor rests on the start; offsetting is skipped
    // then.
    if (clone->getGeomExtents(extents) == Acad::eOk && clone->getFitPointAt(0, a) == Acad::eOk &&
        clone->getFitPointAt(1, b) == Acad::eOk && a.distanceTo(b) >= 0.001) {
        const AcGeVector3d toCentre =
            (extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2) - AcGePoint3d::kOrigin;
        clone->transformBy(AcGeMatrix3d::translation(-toCentre));
        // With e = 8 the edges lie 4 to either side; a side whose offset fails is left out and the
        // other still drawn.
        for (double d : {e / 2, -e / 2}) {
            AcDbVoidPtrArray edges;
            if (clone->getOffsetCurves(d, edges) != Acad::eOk) continue;
            for (int i = 0; i < edges.length(); ++i) {
                auto* edge = static_cast<AcDbEntity*>(edges[i]);
                edge->transformBy(AcGeMatrix3d::translation(toCentre));
                mode->geometry().draw(edge);
                delete edge;
            }
        }
    }
    delete line;
    return ids;
}

AsdkSplineJig::AsdkSplineJig(const AcGePoint3d& start, double width)
    : m_current(flat(start)), m_first(flat(start)), m_previous(flat(start)), m_width(width)
{}

AsdkSplineJig::~AsdkSplineJig() { delete m_preview; }

AcEdJig::DragStatus AsdkSplineJig::sampler()
{
    setKeywordList(_T("W C U S P"));
    setSpecialCursorType(kCrosshair);
    setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNullResponseAccepted));
    AcGePoint3d point;
    const DragStatus status = acquirePoint(point, m_current);
    if (status != kNormal) return status;
    // Movements under 0.001 report no change, and m_current keeps its old value so that small
    // steps can add up to a real one.
    if (point.distanceTo(m_current) < 0.001) return kNoChange;
    m_current = point;
    return status;
}

Adesk::Boolean AsdkSplineJig::update()
{
    m_preview->moveLastFitPoint(m_current);
    return Adesk::kTrue;
}

void AsdkSplineJig::doIt()
{
    m_preview = new AsdkFxxLine(m_first, m_width);
    while (true) {
        setDispPrompt(m_pointFlag ? _T("\n指定下一点[闭合(C)/回退(U)]:") : _T("\n指定下一点"));
        const DragStatus status = drag();
        ACHAR keyword[32] = {0};
        // The buffer stays empty unless a keyword was given, so a click or Enter matches none of
        // the keyword branches.
        if (status >= kKW1) acedGetInput(keyword, 32);
        const CString kw = keyword;
        if (status == kNormal) {
            m_pointFlag = 1;
            m_current.z = 0;
            if (m_preview->moveLastFitPoint(m_current)) {
                // The new provisional point starts 0.1 beside the fixed one so that the two do not
                // coincide.
                m_current.x += 0.1;
                m_preview->appendFitPoint(m_current);
                m_previous = m_current;
            }
        } else if (kw == _T("W")) {
            CString prompt;
            prompt.Format(_T("\n输入宽度<%0.2f>:"), m_width);
            double width = m_width;
            const int rc = acedGetDist(nullptr, prompt, &width);
            if (rc == RTNORM || rc == RTNONE) {
                m_width = rc == RTNORM ? width : m_width;
                m_preview->setWidth(m_width);
            }
        } else if (kw == _T("C")) {
            // The start point replaces the provisional one, and finish is 0 so that makeEntities
            // does not remove this closing point.
            m_preview->removeLastFitPoint();
            m_preview->appendFitPoint(m_first);
            m_ids.append(m_preview->makeEntities(nullptr, 0));
            return;
        } else if (kw == _T("U")) {
            if (m_pointFlag) {
                // With start, P1, P2 and the provisional point, removing the last leaves three,
                // and P2 becomes the one that follows the cursor. A second undo leaves two, which
                // clears the flag and shortens the prompt.
                m_preview->removeLastFitPoint();
                const int n = m_preview->spline()->numFitPoints();
                if (n > 0) m_preview->spline()->getFitPointAt(n - 1, m_current);
                if (n < 3) m_pointFlag = 0;
            }
        } else if (kw == _T("S")) {
            // Nothing for the analysis-line preview.
        } else if (kw == _T("P")) {
            LoadFxxParameters();
        } else if (status == kNull) {
            m_ids.append(m_preview->makeEntities(nullptr, 1));
            return;
        } else {
            // A cancel ends here with m_ids as it was.
            return;
        }
    }
}
