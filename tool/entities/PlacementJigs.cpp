// The placement jigs: samplers, updates, run operations; the viewport outline's drawing.
#include "tool/entities/PlacementJigs.h"

#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "gi/AcGiWorldDraw.h"
#include "tool/entities/AnnotationFrame.h"
#include "tool/entities/AsdkDczEntity.h"
#include "tool/entities/AsdkTmDimEntity.h"
#include "tool/entities/JigPlacement.h"
#include "tool/entities/VOText.h"

namespace {

// Null response accepted, zero response refused, 3D coordinates accepted.
const AcEdJig::UserInputControls kPlaceControls = AcEdJig::UserInputControls(162);
// Null response accepted, 3D coordinates accepted.
const AcEdJig::UserInputControls kCornerControls = AcEdJig::UserInputControls(130);

}  // namespace

// Text -------------------------------------------------------------------------------------------------------------

AsdkTextJig::AsdkTextJig(const AcGePoint3d& start, CString text, double rotation, int mode, double height, double scale,
                         AcDbObjectId style, int mask)
    : m_current(start), m_start(start), m_content(text), m_rotation(rotation), m_height(height), m_scale(scale),
      m_mode(mode), m_mask(mask), m_style(style)
{}

// doIt has already deleted the text or handed it to the drawing, so no pointer is left to free.
AsdkTextJig::~AsdkTextJig() = default;

AcEdJig::DragStatus AsdkTextJig::sampler()
{
    setUserInputControls(kPlaceControls);
    AcGePoint3d pt = m_current;
    const DragStatus status = acquirePoint(pt);
    // Distance is measured from the last accepted point, so slow movement still adds up. From (10,
    // 10) a cursor at (10.1, 10.1) is 0.14 away and is ignored, while (10.2, 10.1) is 0.22 away
    // and is taken.
    return annotation::Follow(status, pt, m_current);
}

Adesk::Boolean AsdkTextJig::update()
{
    m_pText->setPosition(m_current);
    return Adesk::kTrue;
}

AcDbEntity* AsdkTextJig::entity() const { return m_pText; }

// Unlike the title and axis jigs, this one settles ownership before returning: the text is deleted
// unless the drag ended normally, and m_pText is cleared either way. entity() therefore returns
// null after the run.
AcEdJig::DragStatus AsdkTextJig::doIt()
{
    m_pText = new VOText();
    m_pText->set(m_current, m_content, m_rotation, m_mode, m_height, m_style, m_mask);
    m_pText->setScale(m_scale);
    const DragStatus status = annotation::DragAndAppend(*this, L"\n指定文字位置:", m_placed);
    if (status != kNormal) delete m_pText;
    m_pText = nullptr;
    return status;
}

// Title ------------------------------------------------------------------------------------------------------------

AsdkTmDimJig::AsdkTmDimJig(const AcGePoint3d& start, CString title, CString scaleText, double titleHeight, double scale,
                           double scaleTextHeight, AcDbObjectId titleStyle, AcDbObjectId scaleStyle, int type,
                           int showScale)
    : m_current(start), m_start(start), m_title(title), m_scaleText(scaleText), m_titleHeight(titleHeight),
      m_scale(scale), m_scaleTextHeight(scaleTextHeight), m_titleStyle(titleStyle), m_scaleStyle(scaleStyle),
      m_type(type), m_showScale(showScale)
{}

// m_placed is set only after the append, so a title from a cancelled or otherwise ended drag is
// still the jig's to delete.
AsdkTmDimJig::~AsdkTmDimJig()
{
    if (m_placed == 0) delete m_pTitle;
}

AcEdJig::DragStatus AsdkTmDimJig::sampler()
{
    setUserInputControls(kPlaceControls);
    AcGePoint3d pt = m_current;
    const DragStatus status = acquirePoint(pt);
    return annotation::Follow(status, pt, m_current);
}

Adesk::Boolean AsdkTmDimJig::update()
{
    m_pTitle->setPosition(m_current);
    return Adesk::kTrue;
}

AcDbEntity* AsdkTmDimJig::entity() const { return m_pTitle; }

// The title gets its contents, heights, styles and type before the drag starts, because update
// changes nothing but the position while it is being dragged.
AcEdJig::DragStatus AsdkTmDimJig::doIt()
{
    m_pTitle = new AsdkTmDimEntity();
    m_pTitle->setScale(m_scale);
    m_pTitle->setTextHeight(m_titleHeight);
    m_pTitle->setScaleTextHeight(m_scaleTextHeight);
    m_pTitle->setContent(m_title);
    m_pTitle->setScaleContent(m_scaleText);
    m_pTitle->setPosition(m_current);
    m_pTitle->setStyleId(m_titleStyle);
    m_pTitle->setScaleStyleId(m_scaleStyle);
    m_pTitle->setDimType(short(m_type));
    m_pTitle->setShowScale(m_showScale);
    return annotation::DragAndAppend(*this, L"\n指定文字位置:", m_placed);
}

// Symmetry axis ----------------------------------------------------------------------------------------------------

AsdkDczJig::AsdkDczJig(const AcGePoint3d& start, double scale) : m_end(start), m_start(start), m_scale(scale) {}

// Same ownership rule as the title jig: an axis that was appended belongs to the drawing and must
// not be deleted here.
AsdkDczJig::~AsdkDczJig()
{
    if (m_placed == 0) delete m_pAxis;
}

AcEdJig::DragStatus AsdkDczJig::sampler()
{
    setUserInputControls(kPlaceControls);
    AcGePoint3d pt = m_end;
    // The fixed start is the base point, so the rubber band runs from it to the cursor while only
    // m_end moves.
    const DragStatus status = acquirePoint(pt, m_start);
    return annotation::Follow(status, pt, m_end);
}

Adesk::Boolean AsdkDczJig::update()
{
    m_pAxis->setEndPoint(m_end);
    return Adesk::kTrue;
}

AcDbEntity* AsdkDczJig::entity() const { return m_pAxis; }

AcEdJig::DragStatus AsdkDczJig::doIt()
{
    m_pAxis = new AsdkDczEntity();
    m_pAxis->setScale(m_scale);
    m_pAxis->setStartPoint(m_start);
    // The axis begins with zero length; update stretches it once the cursor is at least 0.2 from
    // the start.
    m_pAxis->setEndPoint(m_start);
    return annotation::DragAndAppend(*this, L"\n指定终点:", m_placed);
}

// Viewport outline -------------------------------------------------------------------------------------------------

AsdkViewportFrameEntity::AsdkViewportFrameEntity(const AcGePoint3d& corner, double width, double height, double factor)
    : m_corner(corner), m_width(width), m_height(height), m_factor(factor)
{}

AsdkViewportFrameEntity::~AsdkViewportFrameEntity() = default;

// Draws the outline through a temporary polyline that never enters the drawing. The stored width
// and height are unscaled, and the factor is applied on each draw.
Adesk::Boolean AsdkViewportFrameEntity::worldDraw(AcGiWorldDraw* mode)
{
    if (mode->regenAbort()) return Adesk::kTrue;
    const AcGiRegenType type = mode->regenType();
    // Other regeneration types, such as shaded display, get no outline; returning true tells the
    // caller that there is no need for a viewport-dependent draw.
    if (type != kAcGiStandardDisplay && type != kAcGiForExplode && type != kAcGiSaveWorldDrawForProxy)
        return Adesk::kTrue;
    const double x = m_corner.x, y = m_corner.y, w = m_width * m_factor, h = m_height * m_factor;
    AcDbPolyline outline;
    // Counter-clockwise from the lower left corner. Corner (10, 20), width 4, height 3 and factor
    // 50 give w = 200 and h = 150, so the opposite corner is (210, 170). The corner's z is not
    // used.
    const AcGePoint2d corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    for (unsigned int i = 0; i < 4; ++i) outline.addVertexAt(i, corners[i]);
    outline.setClosed(true);
    outline.worldDraw(mode);
    return Adesk::kTrue;
}

AsdkViewportJig::AsdkViewportJig(double width, double height, double factor)
    : m_width(width), m_height(height), m_factor(factor)
{}

// The outline is never appended, so it stays with the jig after every kind of end.
AsdkViewportJig::~AsdkViewportJig() { delete m_pFrame; }

// A point answer closer than 0.2 to the corner changes nothing; Enter and the other ends pass unchanged.
AcEdJig::DragStatus AsdkViewportJig::sampler()
{
    setUserInputControls(kCornerControls);
    AcGePoint3d pt = m_corner;
    // Follow takes pt by reference, so it reads the point that acquirePoint has just filled in.
    return annotation::Follow(acquirePoint(pt, m_corner), pt, m_corner);
}

Adesk::Boolean AsdkViewportJig::update()
{
    m_pFrame->m_corner = m_corner;
    return Adesk::kTrue;
}

// Runs the drag without appending anything. The result is m_corner together with m_done, which is
// set for a pick or Enter; after any other end m_corner may still hold the last dragged position,
// so check m_done first.
AcEdJig::DragStatus AsdkViewportJig::doIt()
{
    // Frees the outline of an earlier run, which would otherwise be lost when the pointer is
    // replaced.
    delete m_pFrame;
    m_pFrame = new AsdkViewportFrameEntity(m_corner, m_width, m_height, m_factor);
    setDispPrompt(L"指定插入点[回车原点]");
    const DragStatus status = drag();
    if (status == kNormal) {
        m_done = 1;
    } else if (status == kNull) {
        // Enter means the origin, wherever the cursor was. Only the jig's m_corner changes; the
        // outline entity keeps its last dragged corner.
        m_corner = AcGePoint3d::kOrigin;
        m_done = 1;
    }
    return status;
}

AcDbEntity* AsdkViewportJig::entity() const { return m_pFrame; }
