/*
 * Runs three jigs around notes with leaders. The first two build a new note, let its text line end
 * follow the cursor's x, and append it on a normal end; until then the jig owns the note, and
 * m_success decides whether the destructor deletes it. The third drags a temporary line from the
 * elbow and changes a note already in the drawing, opening it by id after each answer. In all
 * three, sampler stores the accepted point and update passes it to the dragged entity.
 */
#include "tool/entities/NoteJigs.h"

#include "base/curve/PointGeometry.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "sys/Crt.h"
#include "tool/entities/AsdkModusDimEntity.h"
#include "tool/entities/AsdkYcDimEntity.h"
#include "tool/entities/JigPlacement.h"

#include <cmath>

namespace {

// Null response accepted, 3D coordinates accepted; the end takes the cursor's x at the elbow's height, and a
// cursor that only moved up or down changes nothing.
AcEdJig::DragStatus FollowAtElbowHeight(AcEdJig& jig, const AcGePoint3d& elbow, AcGePoint3d& end)
{
    jig.setUserInputControls(AcEdJig::UserInputControls(130));
    AcGePoint3d pt = end;
    const AcEdJig::DragStatus status = jig.acquirePoint(pt);
    if (status != AcEdJig::kNormal) return status;
    // Compares x alone, because y is replaced by the elbow's: with the elbow at y = 50, a cursor
    // at (120, 80) gives an end at (120, 50).
    if (std::fabs(pt.x - end.x) < 0.00001) return AcEdJig::kNoChange;
    end.set(pt.x, elbow.y, pt.z);
    return AcEdJig::kNormal;
}

}  // namespace

AsdkModusDimJig::AsdkModusDimJig(const AcGePoint3d& leader, const AcGePoint3d& elbow, const AcGePoint3d& end,
                                 double scale, int textPosition, AcDbObjectId style, double height,
                                 const CStringArray& lines)
    : m_leader(leader), m_elbow(elbow), m_end(end), m_height(height), m_textPosition(textPosition), m_style(style),
      m_scale(scale)
{
    m_lines.Copy(lines);
}

AsdkModusDimJig::~AsdkModusDimJig()
{
    // After a normal end the note belongs to the drawing, and deleting it here would destroy a
    // database object.
    if (m_success == 0) delete m_pNote;
}

AcEdJig::DragStatus AsdkModusDimJig::sampler() { return FollowAtElbowHeight(*this, m_elbow, m_end); }

Adesk::Boolean AsdkModusDimJig::update()
{
    m_pNote->setThirdPt(m_end);
    // Has to follow setThirdPt, so that the texts are placed from the new end and not from the
    // previous one.
    m_pNote->ResetTextPoint();
    return Adesk::kTrue;
}

AcDbEntity* AsdkModusDimJig::entity() const { return m_pNote; }

AcEdJig::DragStatus AsdkModusDimJig::doIt()
{
    m_pNote = new AsdkModusDimEntity();
    m_pNote->setScale(m_scale);
    m_pNote->setFirstPt(m_leader);
    m_pNote->setSecondPt(m_elbow);
    m_pNote->setThirdPt(m_end);
    m_pNote->setDimType(short(m_textPosition));
    m_pNote->setStyleId(m_style);
    m_pNote->setTextHeight(m_height);
    m_pNote->setTextColorIndex(7);
    m_pNote->setContents(m_lines);
    return annotation::DragAndAppend(*this, L"\n指定文字方向和长度:", m_success);
}

// Leader note --------------------------------------------------------------------------------------------------

AsdkYcDimJig::AsdkYcDimJig(const AcGePoint3d& leader, const AcGePoint3d& elbow, const AcGePoint3d& end,
                           AcDbObjectId style, double height, CString topText, CString bottomText, int arrowStyle,
                           double arrowSize)
    : m_leader(leader), m_elbow(elbow), m_end(end), m_topText(topText), m_bottomText(bottomText), m_height(height),
      m_style(style), m_arrowStyle(arrowStyle), m_arrowSize(arrowSize)
{}

AsdkYcDimJig::~AsdkYcDimJig()
{
    if (m_success == 0) delete m_pNote;
}

AcEdJig::DragStatus AsdkYcDimJig::sampler() { return FollowAtElbowHeight(*this, m_elbow, m_end); }

Adesk::Boolean AsdkYcDimJig::update()
{
    m_pNote->setThirdPt(m_end);
    // The texts sit at the third point, offset by text height × distance factor × scale, so this
    // comes after setThirdPt. With height 3, factor 0.3 and scale 1 the offset is 0.9.
    m_pNote->RsetTextPoint();
    return Adesk::kTrue;
}

AcDbEntity* AsdkYcDimJig::entity() const { return m_pNote; }

AcEdJig::DragStatus AsdkYcDimJig::doIt()
{
    m_pNote = new AsdkYcDimEntity();
    // The scale comes from the global settings as text, whereas the construction-note jig gets it
    // through its constructor.
    m_pNote->setScale(_ttof(g_Optbook.drawScale));
    m_pNote->setSecondPt(m_elbow);
    m_pNote->setThirdPt(m_end);
    m_pNote->setStyleId(m_style);
    m_pNote->setTextHeight(m_height);
    m_pNote->setTextColorIndex(7);
    m_pNote->setTopContent(m_topText);
    m_pNote->setBottomContent(m_bottomText);
    m_pNote->setJtType(short(m_arrowStyle));
    m_pNote->setJtHeight(m_arrowSize);
    // The note has no setter for its first leader start; it is the first point added to the list,
    // and removeLastPt later keeps it.
    m_pNote->addOtherPt(m_leader);
    return annotation::DragAndAppend(*this, L"\n指定文字方向和长度:", m_success, &m_id);
}

// Extra leaders ------------------------------------------------------------------------------------------------

AsdkYcTextJig::AsdkYcTextJig(const AcGePoint3d& elbow, const AcGeVector3d& direction, AcDbObjectId note, int collinear)
    : m_direction(direction), m_elbow(elbow), m_current(elbow), m_collinear(collinear), m_note(note)
{}

// The line is only a drag preview and is never appended, so the jig frees it however the drag
// ended.
AsdkYcTextJig::~AsdkYcTextJig() { delete m_pLine; }

AcEdJig::DragStatus AsdkYcTextJig::sampler()
{
    setKeywordList(L"U");
    setUserInputControls(UserInputControls(162));
    AcGePoint3d pt = m_current;
    const DragStatus status = acquirePoint(pt);
    if (status != kNormal) return status;
    // Projects onto the leader's line before the distance test, so moving the cursor square to
    // that line counts as no change. With the elbow at (0, 0) and direction (1, 0), a cursor at
    // (40, 7) gives (40, 0).
    if (m_collinear) GetPerPt(m_elbow, m_elbow + m_direction, pt, 0.0, pt);
    if (pt.distanceTo(m_current) < 0.001) return kNoChange;
    m_current = pt;
    return kNormal;
}

Adesk::Boolean AsdkYcTextJig::update()
{
    m_pLine->setEndPoint(m_current);
    return Adesk::kTrue;
}

AcDbEntity* AsdkYcTextJig::entity() const { return m_pLine; }

void AsdkYcTextJig::doIt()
{
    m_pLine = new AcDbLine(m_elbow, m_current);
    m_pLine->setColorIndex(7);
    setDispPrompt(L"\n指定文字位置[回退(U):");
    while (true) {
        const DragStatus status = drag();
        // Enter, a cancel and other answers end the loop; the points added so far stay in the
        // note.
        if (status != kNormal && status != kKW1) return;
        AsdkYcDimEntity* pNote = nullptr;
        if (acdbOpenObject(pNote, m_note, AcDb::kForWrite) != Acad::eOk) continue;
        if (status == kNormal)
            pNote->addOtherPt(m_current);
        else
            pNote->removeLastPt();
        // The note must be closed before the next round, which opens it for writing again.
        pNote->close();
    }
}
