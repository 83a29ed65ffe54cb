/*
 * Lets the user drag an area label and then writes it as a plain text. doIt creates the label and
 * fills it through update; during the drag, sampler takes the cursor point and update passes it on
 * with the area dialog's settings. The same builder draws the preview and makes the final text, so
 * both look alike.
 */
#include "tool/ui/AreaLabelJig.h"
#include "base/string/FiniteNumber.h"

#include "base/entity/EntityOps.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "sys/Crt.h"
#include "tool/ui/TcmjDlg.h"

namespace {

// Null response accepted, zero response refused, 3D coordinates accepted.
const AcEdJig::UserInputControls kPlaceControls = AcEdJig::UserInputControls(162);
// Smallest move, in drawing units, that redraws the label. It is measured from the last accepted
// point, so slow small moves add up until they count.
const double kMinMove = 0.2;

}  // namespace

AsdkAreaLabelEntity::AsdkAreaLabelEntity(double area, double scale, AcDbObjectId style, const AcGePoint3d& point)
    : m_area(area), m_scale(scale), m_style(style), m_point(point)
{}

AsdkAreaLabelEntity::~AsdkAreaLabelEntity() = default;

void AsdkAreaLabelEntity::setLabel(const CString& prefix, const CString& suffix, int decimals, double height)
{
    // The format is built in two steps: 2 decimals give "%0.2f", which turns 12.5 into "12.50".
    // Negative counts become 0.
    const std::wstring format = hostsys::crtFormat(L"%%0.%df", decimals < 0 ? 0 : decimals);
    m_text = prefix + hostsys::crtFormat(format.c_str(), m_area).c_str() + suffix;
    m_height = height;
}

void AsdkAreaLabelEntity::build(AcGiWorldDraw* mode)
{
    // The plotted height is multiplied by the scale: 3 at scale 100 gives 300 drawing units.
    AcDbText* pText = new AcDbText(m_point, m_text, m_style, m_height * m_scale, 0.0);
    if (mode) {
        pText->worldDraw(mode);
        delete pText;
        return;
    }
    pText->setDatabaseDefaults();
    AcDbObjectId id;
    AddEntToDb(pText, id);
}

Adesk::Boolean AsdkAreaLabelEntity::worldDraw(AcGiWorldDraw* mode)
{
    build(mode);
    return Adesk::kTrue;
}

AsdkAreaLabelJig::AsdkAreaLabelJig(double area, double scale, AcDbObjectId style)
    : m_area(area), m_scale(scale), m_style(style)
{}

AsdkAreaLabelJig::~AsdkAreaLabelJig() = default;

AcEdJig::DragStatus AsdkAreaLabelJig::sampler()
{
    setUserInputControls(kPlaceControls);
    AcGePoint3d pt = m_point;
    const DragStatus status = acquirePoint(pt);
    if (status != kNormal) return status;
    if (pt.distanceTo(m_point) < kMinMove) return kNoChange;
    m_point = pt;
    return kNormal;
}

// The label takes the area dialog's current settings (from its controls while it is shown), then the point.
Adesk::Boolean AsdkAreaLabelJig::update()
{
    CTcmjDlg* pDlg = AreaDialog();
    // Without a window there are no controls to read, and the dialog's members still hold the
    // settings.
    if (pDlg->GetSafeHwnd()) pDlg->UpdateData(TRUE);
    // A height beyond the range of numbers is refused: the field goes back to the last height taken.
    if (!IsFiniteNumberText(pDlg->m_height)) {
        acutPrintf(_T("\n%s"), static_cast<LPCTSTR>(NonFiniteMessage(L"文字高度", pDlg->m_height)));
        pDlg->m_height = pDlg->m_takenHeight;
        if (pDlg->GetSafeHwnd()) pDlg->UpdateData(FALSE);
    }
    pDlg->m_takenHeight = pDlg->m_height;
    m_prefix = pDlg->m_prefix;
    m_suffix = pDlg->m_suffix;
    m_pLabel->setLabel(m_prefix, m_suffix, pDlg->m_decimals, _wtof(pDlg->m_height));
    m_pLabel->setPoint(m_point);
    return Adesk::kTrue;
}

AcDbEntity* AsdkAreaLabelJig::entity() const { return m_pLabel; }

AcEdJig::DragStatus AsdkAreaLabelJig::doIt()
{
    m_pLabel = new AsdkAreaLabelEntity(m_area, m_scale, m_style, AcGePoint3d(0, 0, 0));
    // Gives the label its text and height before the drag first draws it.
    update();
    setDispPrompt(L"\n指定文字位置:");
    const DragStatus status = drag();
    if (status == kNormal) {
        m_pLabel->build(nullptr);
        m_placed = 1;
    }
    // The label never enters the database, so it must be deleted here, after build has used it.
    delete m_pLabel;
    m_pLabel = nullptr;
    return status;
}
