/*
 * Places a scaled block reference in two drags, position first and rotation second. doIt creates
 * the reference and moves m_phase from 0 to 1 after the first pick; sampler and update read
 * m_phase to choose what follows the cursor. The jig owns the reference until append, and the
 * destructor deletes one that was not appended.
 */
#include "tool/entities/NorthArrowJig.h"

#include <cmath>

#include "db/AcDbBlockReference.h"
#include "tool/entities/JigPlacement.h"

namespace {

// Other input strings accepted, 3D coordinates accepted.
const AcEdJig::UserInputControls kControls = AcEdJig::UserInputControls(2176);
const double kMinChange = 0.2;

}  // namespace

AsdkNorthArrowJig::AsdkNorthArrowJig(AcDbObjectId blockId, double scale)
    : m_blockId(blockId), m_scale(scale), m_angle(4 * std::atan(1.0) / 2)
{}

AsdkNorthArrowJig::~AsdkNorthArrowJig() { delete m_pRef; }

AcEdJig::DragStatus AsdkNorthArrowJig::sampler()
{
    setUserInputControls(kControls);
    if (m_phase == 0) {
        AcGePoint3d pt = m_position;
        return annotation::Follow(acquirePoint(pt, m_position), pt, m_position);
    }
    double angle = m_angle;
    const DragStatus status = acquireAngle(angle, m_position);
    if (status != kNormal) return status;
    // Angles are in radians, so a turn under 0.2 (about 11.5°) from the last accepted angle is
    // ignored.
    if (std::fabs(angle - m_angle) < kMinChange) return kNoChange;
    m_angle = angle;
    return kNormal;
}

Adesk::Boolean AsdkNorthArrowJig::update()
{
    m_pRef->setPosition(m_position);
    // The default angle π/2 gives rotation 0; an angle of π gives a quarter turn.
    if (m_phase >= 1) m_pRef->setRotation(m_angle - 4 * std::atan(1.0) / 2);
    return Adesk::kTrue;
}

AcDbEntity* AsdkNorthArrowJig::entity() const { return m_pRef; }

void AsdkNorthArrowJig::doIt()
{
    m_pRef = new AcDbBlockReference(AcGePoint3d(0, 0, 0), m_blockId);
    m_pRef->setScaleFactors(AcGeScale3d(m_scale, m_scale, m_scale));
    while (true) {
        setDispPrompt(m_phase == 0 ? L"\n指定文字位置:" : L"\n指定角度<90>:");
        const DragStatus status = drag();
        if (status == kNormal && m_phase == 0) {
            m_phase = 1;
            continue;
        }
        // A typed text drops any dragged rotation, then appends.
        if (status == kOther) m_pRef->setRotation(0.0);
        if (status == kNormal || status == kOther) {
            m_refId = append();
            m_pRef = nullptr;
        }
        return;
    }
}
