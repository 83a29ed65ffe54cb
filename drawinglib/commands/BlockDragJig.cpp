/*
 * Lets the user drag a block reference to its place and turn, mirror, frame or re-base it by
 * keyword on the way. RunBlockDrag repeats drag(), which calls sampler() to read the input and
 * update() to apply it to the reference. The mode flags choose what sampler() asks for, while
 * angle and scales live in the parameter dialog, so typed values and keywords act on the same
 * data. The jig owns the reference until append() hands it to the database.
 */
#include "drawinglib/commands/BlockDragJig.h"

#include <algorithm>
#include <cmath>

#include "base/entity/EntityOps.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbExtents.h"
#include "drawinglib/ui/TkcsDlg.h"
#include "ed/acedDisplay.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "symbolchooser/library/BlockEdits.h"

namespace drawinglib {

namespace {

// Smaller moves count as no change, which saves redraws. kMinMove is in drawing units and kMinTurn
// in radians, about 0.57 degrees.
constexpr double kMinMove = 0.2;
constexpr double kMinTurn = 0.01;
constexpr double kMinExtent = 0.001;
const ACHAR* const kInsertPrompt = _T("\n指定插入点或 [转90(A)/左右(S)/上下(D)/转角(R)/外框(E)/改基点(T)]:");
// The position gives the status: E is the fourth letter, so it arrives as kKW4. Reordering the
// letters means reordering the constants below.
const ACHAR* const kKeywords = _T("A S D E R T");

// The keywords' statuses, in the order of the keyword list.
constexpr AcEdJig::DragStatus kTurn90 = AcEdJig::kKW1;
constexpr AcEdJig::DragStatus kMirrorLeftRight = AcEdJig::kKW2;
constexpr AcEdJig::DragStatus kMirrorUpDown = AcEdJig::kKW3;
constexpr AcEdJig::DragStatus kFrame = AcEdJig::kKW4;
constexpr AcEdJig::DragStatus kRotate = AcEdJig::kKW5;
constexpr AcEdJig::DragStatus kBasePoint = AcEdJig::kKW6;

double Radians(double degrees) { return degrees / 180.0 * AcGe::kPi; }

// From 10 to 40 with an extent of 20 gives 1.5. A negligible extent gives 1, which avoids dividing
// by almost nothing, and the direction of the frame doesn't mirror the block.
double FitScale(double from, double to, double extent)
{
    return std::fabs(extent) > kMinExtent ? std::fabs(to - from) / extent : 1.0;
}

AcGeScale3d DialogScales(const CTkcsDlg& dialog)
{
    const BlockParams& p = dialog.m_params;
    return AcGeScale3d(p.Scale(0), p.Scale(1), p.Scale(2));
}

AcGePoint3d AsPoint(const ads_point p) { return AcGePoint3d(p[X], p[Y], p[Z]); }

}  // namespace

AcEdBlockDrag::AcEdBlockDrag(AcDbObjectId blockId, double rotation, AcGeVector3d offset)
    : m_blockId(blockId), m_rotation(rotation), m_offset(offset)
{}

// Frees a reference that was never appended; after append() the pointer is null.
AcEdBlockDrag::~AcEdBlockDrag() { delete m_reference; }

AcDbEntity* AcEdBlockDrag::entity() const { return m_reference; }

// A keyword changes the dialog's values or the modes here, and its status then ends the drag, so
// that RunBlockDrag can react and start the next one.
AcEdJig::DragStatus AcEdBlockDrag::SamplePoint(CTkcsDlg& dialog)
{
    AcGePoint3d point;
    const DragStatus status = acquirePoint(point);
    switch (status) {
        case kNormal: {
            // The offset keeps a chosen base point under the cursor: with an offset of (-30, 0), a
            // cursor at (200, 0) puts the block at (170, 0).
            const AcGePoint3d candidate = point + m_offset;
            if (candidate.distanceTo(m_position) < kMinMove) return kNoChange;
            m_position = candidate;
            return kNormal;
        }
        case kTurn90:
            dialog.m_params.TurnBy90();
            dialog.ShowValues();
            break;
        case kMirrorLeftRight:
            dialog.m_params.MirrorLeftRight();
            dialog.ShowValues();
            break;
        case kMirrorUpDown:
            dialog.m_params.MirrorUpDown();
            dialog.ShowValues();
            break;
        case kRotate:
            setDispPrompt(_T("\n指定旋转角度"));
            m_pointMode = 0;
            m_angleMode = 1;
            break;
        case kBasePoint: m_pointMode = 0; break;
        default: break;
    }
    return status;
}

AcEdJig::DragStatus AcEdBlockDrag::sampler()
{
    setKeywordList(kKeywords);
    setUserInputControls(
        static_cast<UserInputControls>(kAccept3dCoordinates | kNoNegativeResponseAccepted | kNullResponseAccepted));
    CTkcsDlg* dialog = ParamDialog();
    // Without the dialog there are no scales or angle to apply, so the drag ends.
    if (!dialog) return kCancel;
    if (m_pointMode) return SamplePoint(*dialog);
    if (m_angleMode) {
        double angle = 0;
        const DragStatus status = acquireAngle(angle, m_position);
        if (status != kNormal) return status;
        if (std::fabs(angle - m_rotation) < kMinTurn) return kNoChange;
        m_rotation = angle;
        // update() reads the angle back from this text, so the turn shows only once it is stored
        // here: pi / 2 becomes "90.000".
        dialog->m_params.angle.Format(_T("%0.3f"), angle * 180.0 / AcGe::kPi);
        dialog->ShowValues();
        return kNormal;
    }
    if (m_frameMode) {
        AcGePoint3d point;
        const DragStatus status = acquirePoint(point, m_frameSecond);
        // An Escape or Enter ends the frame without fitting the block.
        if (status != kNormal) return status;
        if (point.distanceTo(m_frameSecond) < kMinMove) return kNoChange;
        m_frameSecond = point;
        return kNormal;
    }
    return kNoChange;
}

Adesk::Boolean AcEdBlockDrag::update()
{
    CTkcsDlg* dialog = ParamDialog();
    if (!m_reference || !dialog) return Adesk::kFalse;
    m_reference->setPosition(m_position);
    m_reference->setRotation(Radians(dialog->m_params.Angle()));
    if (!m_frameMode) {
        m_reference->setScaleFactors(DialogScales(*dialog));
        return Adesk::kTrue;
    }
    const BlockParams& p = dialog->m_params;
    // While the frame is drawn, the scales follow its two corners and not the dialog; Z stays at
    // 1.
    m_reference->setScaleFactors(AcGeScale3d(FitScale(m_frameFirst.x, m_frameSecond.x, p.extent[0]),
                                             FitScale(m_frameFirst.y, m_frameSecond.y, p.extent[1]), 1.0));
    // The block's lower left corner sits on the frame's.
    AcDbExtents extents;
    // Measured after scaling and turning, since the insertion point may lie anywhere in the block.
    // A frame corner at (10, 10) and a block corner at (4, 7) give a move of (6, 3), and the
    // block's underside goes to Z = 0.
    if (m_reference->getGeomExtents(extents) == Acad::eOk) {
        const AcGeVector3d move(std::min(m_frameFirst.x, m_frameSecond.x) - extents.minPoint().x,
                                std::min(m_frameFirst.y, m_frameSecond.y) - extents.minPoint().y,
                                -extents.minPoint().z);
        m_reference->setPosition(m_reference->position() + move);
    }
    return Adesk::kTrue;
}

void RunBlockDrag(AcEdBlockDrag* jig)
{
    CTkcsDlg* dialog = ParamDialog();
    if (!jig || jig->m_blockId.isNull() || !dialog) return;
    jig->m_reference = new AcDbBlockReference(jig->m_position, jig->m_blockId);
    AcDbExtents extents;
    // The reference is still unscaled and unturned, so its extents are the block's own size, which
    // the fitting needs.
    if (jig->m_reference->getGeomExtents(extents) == Acad::eOk) {
        const AcGeVector3d span = extents.maxPoint() - extents.minPoint();
        dialog->SetBlockExtents(span.x, span.y, span.z);
    }
    AcGeMatrix3d ucs;
    acedGetCurrentUCS(ucs);
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    ucs.getCoordSystem(origin, xAxis, yAxis, zAxis);
    // Lays the block in the plane of the current UCS.
    jig->m_reference->setNormal(zAxis.normal());

    // Only for a reference that was not appended. Clearing the pointer keeps the destructor from
    // deleting it again.
    auto dropReference = [jig] {
        delete jig->m_reference;
        jig->m_reference = nullptr;
    };
    while (true) {
        jig->setDispPrompt(kInsertPrompt);
        const AcEdJig::DragStatus status = jig->drag();
        switch (status) {
            case AcEdJig::kNormal: {
                // From here the database owns the reference, so the pointer is dropped without a
                // delete. The attributes get the same scales and angle as the block.
                jig->m_referenceId = jig->append();
                jig->m_reference = nullptr;
                jig->m_inserted = 1;
                const BlockParams& p = dialog->m_params;
                AddBlockAttributes(jig->m_blockId, jig->m_referenceId, jig->m_position, DialogScales(*dialog),
                                   Radians(p.Angle()), 0);
                return;
            }
            case kTurn90: jig->m_pointMode = 1; continue;
            case kMirrorLeftRight:
            case kMirrorUpDown: continue;
            case kFrame: {
                jig->m_offset = AcGeVector3d(0, 0, 0);
                ads_point first;
                if (acedGetPoint(nullptr, _T("\n指定第一点:"), first) != RTNORM) {
                    dropReference();
                    return;
                }
                // Both corners start equal, so the second is measured from the first point.
                jig->m_frameFirst = jig->m_frameSecond = AsPoint(first);
                jig->m_pointMode = 0;
                jig->m_frameMode = 1;
                jig->setDispPrompt(_T("\n指定第二点"));
                const AcEdJig::DragStatus corner = jig->drag();
                // Normal dragging is restored before the result is checked, so giving up the
                // second corner returns to the insertion prompt and keeps the block.
                jig->m_frameMode = 0;
                jig->m_pointMode = 1;
                if (corner != AcEdJig::kNormal) continue;
                // Corners (10, 20) and (40, 5) pass 30 and 15. The block still has to be placed,
                // so the loop goes on.
                dialog->m_params.FitFrame(std::fabs(jig->m_frameSecond.x - jig->m_frameFirst.x),
                                          std::fabs(jig->m_frameSecond.y - jig->m_frameFirst.y));
                dialog->ShowValues();
                continue;
            }
            case kRotate: {
                const double before = jig->m_rotation;
                // SamplePoint has already switched to angle mode, so this drag asks for the angle.
                // Cancelling it drops the whole insertion, while other results lead back to the
                // point prompt.
                const AcEdJig::DragStatus turned = jig->drag();
                if (turned == AcEdJig::kCancel) {
                    dropReference();
                    return;
                }
                if (turned == AcEdJig::kOther) jig->m_rotation = before;
                jig->m_angleMode = 0;
                jig->m_pointMode = 1;
                continue;
            }
            case kBasePoint: {
                int osmode = 0;
                // The user's snap setting is kept and put back below, also when no base point is
                // given.
                CAD_GetVarInt(_T("OSMODE"), osmode);
                CAD_SetvarInt(_T("OSMODE"), 16383);
                // Appended only for the time of the question, so that the user can see the block
                // and snap to it; DeleteEnt removes it afterwards.
                const AcDbObjectId shown = jig->append();
                jig->m_reference = nullptr;
                jig->m_inserted = 1;
                ads_point base;
                if (acedGetPoint(nullptr, _T("\n指定对基点:"), base) == RTNORM) {
                    jig->m_basePoint = AsPoint(base);
                    // A block at (100, 0) with a base point at (130, 0) gives the offset (-30, 0).
                    jig->m_offset = jig->m_position - jig->m_basePoint;
                }
                DeleteEnt(shown);
                CAD_SetvarInt(_T("OSMODE"), osmode);
                // The next drag of the command starts with the new offset.
                jig->m_pointMode = 1;
                return;
            }
            default:
                acutPrintf(_T("\n取消了快插入操作"));
                dropReference();
                return;
        }
    }
}

}  // namespace drawinglib
