/*
 * Lets the user drag a closed four-corner polyline and adds it to the drawing. doIt builds the
 * polyline and starts drag(), which calls sampler for a new cursor point, update to move the
 * corners there and entity for what to show. These calls share position and border. The caller
 * reads borderId and position after doIt has returned.
 */
#include "optbook/commands/FrameBorderJig.h"

#include "db/AcDbPolylines.h"
#include "ge/AcGeMatrix3d.h"

namespace {

const ACHAR* const kPlacePrompt = _T("\n指定插入位置[原点(Z)]:");

}  // namespace

FrameBorderJig::FrameBorderJig(double length, double width)
    : position(AcGePoint3d::kOrigin), length(length), width(width), border(nullptr)
{}

// A border that was never appended is the jig's to free.
FrameBorderJig::~FrameBorderJig()
{
    if (border != nullptr && borderId.isNull()) delete border;
}

void FrameBorderJig::doIt()
{
    border = new AcDbPolyline();
    // update only moves vertices that exist, so all four are added first, stacked on the start
    // position.
    for (unsigned i = 0; i < 4; ++i) border->addVertexAt(i, AcGePoint2d(position.x, position.y), 0, -1, -1);
    update();
    border->setClosed(Adesk::kTrue);
    setDispPrompt(kPlacePrompt);
    const DragStatus status = drag();
    // "Z" ends the drag with the border still at the last sampled point, for example (300, 200),
    // so it is moved by (-300, -200). position is reset with it because the caller lays out the
    // rest of the frame from there.
    if (status == kKW1) {
        border->transformBy(AcGeMatrix3d::translation(AcGePoint3d::kOrigin - position));
        position = AcGePoint3d::kOrigin;
    }
    if (status == kNormal || status == kKW1) borderId = append();
}

AcEdJig::DragStatus FrameBorderJig::sampler()
{
    setKeywordList(_T("Z"));
    setUserInputControls(
        static_cast<UserInputControls>(kAcceptOtherInputString | kAccept3dCoordinates | kNoNegativeResponseAccepted));
    AcGePoint3d point;
    const DragStatus status = acquirePoint(point, position);
    if (status != kNormal) return status;
    // Reporting no change for a resting cursor spares the host a needless update and redraw.
    if (point == position) return kNoChange;
    position = point;
    return kNormal;
}

Adesk::Boolean FrameBorderJig::update()
{
    const AcGePoint2d corner(position.x, position.y);
    border->setPointAt(0, corner);
    border->setPointAt(1, corner + AcGeVector2d(length, 0));
    border->setPointAt(2, corner + AcGeVector2d(length, width));
    border->setPointAt(3, corner + AcGeVector2d(0, width));
    return Adesk::kTrue;
}

AcDbEntity* FrameBorderJig::entity() const { return border; }
