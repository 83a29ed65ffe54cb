/*
 * Drags out a chained dimension in one loop: in phase 1 the dimension line is placed, then phase 0
 * adds measured points until another answer ends the chain. doIt builds the dimension and calls
 * drag, which runs sampler and update; sampler moves m_linePoint or m_second, and update hands
 * that same point to the dimension. All three read m_phase to know which point is live, so it
 * changes only between two drags.
 */
#include "tool/entities/DimChainJig.h"

#include "base/curve/PointGeometry.h"
#include "ed/acedads.h"
#include "sys/Crt.h"
#include "tool/entities/VODimension.h"

namespace {

// Null response accepted, 3D coordinates accepted.
const AcEdJig::UserInputControls kControls = AcEdJig::UserInputControls(130);
const double kMinMove = 0.2;

AcGePoint3d Flat(AcGePoint3d p)
{
    p.z = 0.0;
    return p;
}

}  // namespace

AsdkDimChainJig::AsdkDimChainJig(const AcGePoint3d& first, const AcGePoint3d& second, const AcGePoint3d& linePoint,
                                 int precision, double scale, const AcGeVector3d& direction, int phase, int dimType,
                                 AcDbObjectId styleId)
    : m_precision(precision), m_styleId(styleId), m_first(first), m_second(second), m_linePoint(linePoint),
      m_scale(scale), m_direction(direction), m_phase(phase), m_dimType(dimType)
{}

// Nothing to free here: doIt clears m_pDim on both ways out, after deleting the dimension or
// appending it.
AsdkDimChainJig::~AsdkDimChainJig() = default;

AcEdJig::DragStatus AsdkDimChainJig::sampler()
{
    // U comes back as kKW1 and S as kKW2, so the order of the words must match the branches in
    // doIt.
    if (m_phase == 0) setKeywordList(L"U S");
    setUserInputControls(kControls);
    AcGePoint3d pt;
    DragStatus status;
    if (m_phase == 1) {
        pt = m_linePoint;
        status = acquirePoint(pt);
    } else {
        AcGePoint3d foot = m_lastPlaced;
        // The rubber band starts at the foot of m_lastPlaced on the line through m_first along
        // m_direction.
        GetPerPt(m_first, m_first + m_direction, m_lastPlaced, 0.0, foot);
        pt = m_second;
        status = acquirePoint(pt, foot);
    }
    if (status != kNormal) return status;
    AcGePoint3d& current = m_phase == 1 ? m_linePoint : m_second;
    if (pt.distanceTo(current) < kMinMove) return kNoChange;
    current = Flat(pt);
    return kNormal;
}

Adesk::Boolean AsdkDimChainJig::update()
{
    if (m_phase == 1)
        m_pDim->setTextPoint(m_linePoint);
    else
        m_pDim->setEndPoint(m_second);
    return Adesk::kTrue;
}

AcDbEntity* AsdkDimChainJig::entity() const { return m_pDim; }

void AsdkDimChainJig::doIt()
{
    m_pDim = new VODimension();
    m_pDim->set(m_styleId, m_first, m_second, m_linePoint, m_scale, m_precision, AcGePoint3dArray());
    m_pDim->setDimType(short(m_dimType));
    m_lastPlaced = m_second;
    while (true) {
        setDispPrompt(m_phase == 1 ? L"\n指定次寸线位置:" : L"\n指定下一点[回退(U)/精度(S)]:");
        const DragStatus status = drag();
        if (status == kCancel) {
            delete m_pDim;
            m_pDim = nullptr;
            return;
        }
        if (m_phase == 1) {
            // A pick, Enter or any other answer fixes the dimension line where it is.
            m_pDim->setTextPoint(m_linePoint);
            // Adds the end that the next drags move through setEndPoint; each later pick does the
            // same.
            m_pDim->addPoint(m_linePoint);
            m_phase = 0;
            m_second = m_linePoint;
            if (status != kNormal) m_lastPlaced = m_linePoint;
            continue;
        }
        if (status == kNormal) {
            m_pDim->setEndPoint(m_second);
            m_pDim->addPoint(m_second);
            m_lastPlaced = m_second;
        } else if (status == kKW1) {
            m_pDim->removeLastPoint();
            m_pDim->getEndPoint(m_lastPlaced);
        } else if (status == kKW2) {
            int precision = m_precision;
            // Only an entered number changes the precision; Enter or a cancel keeps the old one.
            if (acedGetInt(hostsys::crtFormat(L"\n输入精度<%d>", m_precision).c_str(), &precision) == RTNORM)
                m_precision = precision;
            m_pDim->setUnit(short(m_precision));
        } else {
            // The last point is the one still following the cursor, so it goes before the append.
            m_pDim->removeLastPoint();
            m_resultId = append();
            m_pDim = nullptr;
            return;
        }
    }
}
