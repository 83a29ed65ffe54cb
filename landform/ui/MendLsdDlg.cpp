/*
 * Checks the elevation points of one variant's spot layer against a height range and corrects,
 * deletes or relayers those outside it. Selecting fills m_ids and sets m_range to the extremes
 * found; editing a bound recounts, and mending evaluates the range again by reopening the points,
 * so m_ids is the state that links the steps. The elevation query stands apart: it works from the
 * spots of the layer, not from the selection. Prompts in the drawing run between
 * BeginEditorCommand and CompleteEditorCommand or CancelEditorCommand.
 */
#include "landform/ui/MendLsdDlg.h"

#include "base/entity/EntityOps.h"
#include "base/record/XDictRecords.h"
#include "base/select/Selection.h"
#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/acedDisplay.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "landform/module/LandformModule.h"
#include "landform/spots/LabelTexts.h"
#include "landform/spots/SpotHeights.h"
#include "landform/spots/SpotSelection.h"
#include "landform/core/SpotIndex.h"
#include "base/terrain/CMyTin.h"
#include "win/Resources.h"

namespace {

CString SpotLayer(int natural)
{
    const LandformLayers& layers = LayersOf(natural);
    return LayerNameOf(layers.group, layers.spot);
}

// Closes the point before returning, so CorrectElevation can open the same point for write
// afterwards. On false the position is untouched and callers skip the spot.
bool OpenSpot(AcDbObjectId id, AcGePoint3d& position)
{
    AcDbPoint* pPoint = nullptr;
    if (acdbOpenObject(pPoint, id, AcDb::kForRead) != Acad::eOk) return false;
    position = pPoint->position();
    pPoint->close();
    return true;
}

AcDbObjectId LinkedLabel(AcDbObjectId spot)
{
    CLsdDict link;
    return link.GetFrom(spot) ? link.id1 : AcDbObjectId::kNull;
}

// Four yellow vectors from the point along the diagonals, 20 pixels across and up or down.
void DrawMarker(const AcGePoint3d& p)
{
    // Going through pixels keeps the marker the same size on screen at any zoom: a point at pixel
    // (300, 200) gets corners at (280, 180), (280, 220), (320, 180) and (320, 220).
    POINT pixel;
    if (!acedCoordFromWorldToPixel(1, p, pixel)) return;
    const ads_point from = {p.x, p.y, p.z};
    for (int dx : {-20, 20})
        for (int dy : {-20, 20}) {
            AcGePoint3d corner;
            if (!acedCoordFromPixelToWorld(1, POINT{pixel.x + dx, pixel.y + dy}, corner)) continue;
            const ads_point to = {corner.x, corner.y, p.z};
            // acedGrDraw adds no entity to the drawing; the vectors last until the next redraw,
            // which is why the correction loop calls acedRedraw.
            acedGrDraw(from, to, 2, 0);
        }
}

}  // namespace

CString SpotRange::Status(int count, int outside)
{
    CString text;
    text.Format(_T("共有%d个离散点,其中%d个离散点不符合要求"), count, outside);
    return text;
}

CMendLsdDlg::CMendLsdDlg(int natural) : CAcUiDialog(IDD), m_natural(natural) {}

void CMendLsdDlg::RegisterTemplate(HINSTANCE module)
{
    // The order of the combo strings defines m_mode, on which OnMend branches: 0 corrects heights,
    // 1 deletes, 2 changes the layer.
    win::RegisterDialog(
        module, win::MakeDialog(IDD, L"修改计算", 220, 130,
                                {
                                    win::GroupBox(IDC_STATIC, L"设置", 5, 5, 210, 75),
                                    win::LText(IDC_STATIC, L"输入离散点高程范围:", 12, 18, 90, 10),
                                    win::EditText(IDC_LOWER, 12, 32, 60, 14),
                                    win::LText(IDC_STATIC, L"-", 78, 34, 8, 10),
                                    win::EditText(IDC_UPPER, 88, 32, 60, 14),
                                    win::LText(IDC_STATIC, L"修改方式:", 12, 56, 40, 10),
                                    win::ComboBoxControl(IDC_MODE, 55, 54, 60, 60, CBS_DROPDOWNLIST | WS_TABSTOP,
                                                         {L"改高程", L"删除", L"改层"}),
                                    win::LText(IDC_STATUS, L"", 8, 86, 205, 10),
                                    win::PushButton(IDC_SELECT, L"选择离散点", 8, 104, 48, 14),
                                    win::PushButton(IDC_MEND, L"修改", 60, 104, 48, 14),
                                    win::PushButton(IDC_QUERY, L"高程查询", 112, 104, 48, 14),
                                    win::PushButton(IDCANCEL, L"退出", 164, 104, 48, 14),
                                }));
}

void CMendLsdDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LOWER, m_range.lower);
    DDX_Text(pDX, IDC_UPPER, m_range.upper);
    DDX_CBIndex(pDX, IDC_MODE, m_mode);
    DDX_Text(pDX, IDC_STATUS, m_status);
}

BOOL CMendLsdDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    // Also ends the initial m_showing state; until then OnBoundChanged and OnModeChanged ignore
    // their notices.
    ShowFields();
    return TRUE;
}

void CMendLsdDlg::ShowFields()
{
    m_showing = true;
    // The lower edit is written first, and its change notice would make OnBoundChanged read the
    // old upper text back into m_range before the new one is shown.
    UpdateData(FALSE);
    m_showing = false;
}

void CMendLsdDlg::OnSelect()
{
    // The filter matches layer names as wildcard patterns, so a special character in the name has
    // to be escaped to stand for itself.
    const CString escaped = EscapeWildcards(SpotLayer(m_natural));
    // Cleared before the prompt: a cancelled selection ends with 0 spots, while the range keeps
    // its previous bounds.
    m_ids.clear();
    BeginEditorCommand();
    resbuf* filter =
        acutBuildList(-4, _T("<and"), RTDXF0, _T("POINT"), 8, static_cast<const ACHAR*>(escaped), -4, _T("and>"), 0);
    ads_name ss;
    if (acedSSGet(nullptr, nullptr, nullptr, filter, ss) == RTNORM) {
        AcDbObjectIdArray ids;
        SSToIds(ss, ids);
        acedSSFree(ss);
        m_ids.assign(ids.begin(), ids.end());
    }
    acutRelRb(filter);
    bool first = true;
    for (const AcDbObjectId& id : m_ids) {
        AcGePoint3d p;
        if (!OpenSpot(id, p)) continue;
        // The first readable point replaces both bounds, so an earlier range cannot widen the new
        // one: heights 12, 9, 15 give 12 to 12, then 9 to 12, then 9 to 15.
        m_range.lower = first ? p.z : std::min(m_range.lower, p.z);
        m_range.upper = first ? p.z : std::max(m_range.upper, p.z);
        first = false;
    }
    // The bounds were just taken from these spots, so none lies outside and no recount is needed.
    m_status = SpotRange::Status(static_cast<int>(m_ids.size()), 0);
    ShowFields();
    CompleteEditorCommand();
}

std::vector<AcDbObjectId> CMendLsdDlg::OutsideSpots() const
{
    std::vector<AcDbObjectId> outside;
    for (const AcDbObjectId& id : m_ids) {
        AcGePoint3d p;
        // Reads the current height from the drawing, so earlier corrections count. With bounds 10
        // and 15, both 10 and 15 pass and 15.1 is outside; with upper 5 below lower 10, only
        // exactly 10 passes.
        if (OpenSpot(id, p) && m_range.Outside(p.z)) outside.push_back(id);
    }
    return outside;
}

void CMendLsdDlg::OnBoundChanged()
{
    if (m_showing || !UpdateData(TRUE)) return;
    m_status = SpotRange::Status(static_cast<int>(m_ids.size()), static_cast<int>(OutsideSpots().size()));
    // Writes the status alone; a full UpdateData(FALSE) would rewrite the edit the user is typing
    // in.
    SetDlgItemText(IDC_STATUS, m_status);
}

void CMendLsdDlg::OnModeChanged()
{
    if (!m_showing) UpdateData(TRUE);
}

bool CMendLsdDlg::CorrectElevation(AcDbObjectId id, const CString& format)
{
    // Wipes the marker of the spot handled before this one.
    acedRedraw(nullptr, 1);
    AcGePoint3d p;
    // A spot that cannot be opened counts as done, so the loop goes on to the next.
    if (!OpenSpot(id, p)) return true;
    DrawMarker(p);
    CString prompt;
    prompt.Format(_T("\n输入高程[退出(E)]<%0.2f>:"), p.z);
    // No flag bits, so Enter is accepted and comes back as RTNONE; E comes back as a keyword and
    // ends the corrections, as Esc does.
    acedInitGet(0, _T("E"));
    double z = p.z;
    const int rc = acedGetReal(prompt, &z);
    if (rc != RTNORM && rc != RTNONE) return false;
    // Enter keeps the stored height, not the rounded one in the prompt: 12.3456 is shown as 12.35
    // but stays 12.3456. The label is still rewritten in the current format.
    if (rc == RTNONE) z = p.z;
    AcDbPoint* pPoint = nullptr;
    if (acdbOpenObject(pPoint, id, AcDb::kForWrite) == Acad::eOk) {
        pPoint->setPosition(AcGePoint3d(p.x, p.y, z));
        pPoint->close();
    }
    CString text;
    text.Format(format, z);
    RewriteText(LinkedLabel(id), text);
    return true;
}

// The target layer comes from a picked entity or, after D, from a typed name. A missed pick or a
// cancel returns before any spot is changed.
void CMendLsdDlg::MoveToLayer(const std::vector<AcDbObjectId>& ids)
{
    acedInitGet(0, _T("D"));
    ads_name name;
    ads_point pt;
    const int rc = acedEntSel(_T("\n选同层实体[输入层名(D)]:"), name, pt);
    CString layer;
    if (rc == RTKWORD) {
        ACHAR typed[256] = {0};
        // The first argument 1 lets the typed name contain spaces, so only Enter ends it.
        if (acedGetString(1, _T("\n层名:"), typed) != RTNORM) return;
        layer = typed;
    } else if (rc == RTNORM) {
        AcDbObjectId picked;
        AcDbEntity* pEnt = nullptr;
        if (acdbGetObjectId(picked, name) != Acad::eOk || acdbOpenAcDbEntity(pEnt, picked, AcDb::kForRead) != Acad::eOk)
            return;
        ACHAR* pickedLayer = pEnt->layer();
        layer = pickedLayer;
        // The string from layer() belongs to the caller; it is freed once the CString has its
        // copy.
        acutDelString(pickedLayer);
        pEnt->close();
    } else {
        return;
    }
    for (const AcDbObjectId& id : ids) ChangeEntLayer(id, layer);
}

void CMendLsdDlg::OnMend()
{
    if (!UpdateData(TRUE)) return;
    BeginEditorCommand();
    // The list is fixed before the first change, so a height corrected to another value outside
    // the range is not asked for again in this run.
    const std::vector<AcDbObjectId> outside = OutsideSpots();
    if (m_mode == 0) {
        const CString format = DrawingLabelFormat();
        for (const AcDbObjectId& id : outside) {
            if (!CorrectElevation(id, format)) {
                acedRedraw(nullptr, 1);
                CancelEditorCommand();
                return;
            }
        }
        acedRedraw(nullptr, 1);
    } else if (m_mode == 1) {
        // A label left behind would show the height of a spot that is gone; circles are linked by nothing.
        for (const AcDbObjectId& id : outside) {
            // The link is read from the spot itself, so it has to be fetched before the spot is
            // deleted.
            const AcDbObjectId label = LinkedLabel(id);
            if (!label.isNull()) DeleteEnt(label);
            DeleteEnt(id);
        }
    } else {
        MoveToLayer(outside);
    }
    CompleteEditorCommand();
}

void CMendLsdDlg::OnQuery()
{
    BeginEditorCommand();
    AcGePoint3dArray spots;
    double minimum = 0, maximum = 0;
    if (!CollectSpotHeights(SpotLayer(m_natural), spots, minimum, maximum)) {
        AfxMessageBox(_T("\n离散点数不能小于3"));
        CompleteEditorCommand();
        return;
    }
    // Built once for the whole series of picks, from the heights as they were when the query
    // began.
    CMyTin tin(spots);
    tin.Create();
    const SpotIndex index(spots);
    const ACHAR* format =
        m_natural ? _T("\n坐标(%0.2f,%0.2f):     自然高程(%0.2f):") : _T("\n坐标(%0.2f,%0.2f):     设计高程(%0.2f):");
    ads_point picked;
    while (acedGetPoint(nullptr, _T("\n离散点位置:"), picked) == RTNORM) {
        AcGePoint3d p(picked[X], picked[Y], 0);
        // A result of 1 means the triangulation supplied the height; otherwise the spot index is
        // asked for it.
        if (tin.Interpolate(p) != 1) index.HeightAt(p);
        acutPrintf(format, p.x, p.y, p.z);
    }
    CompleteEditorCommand();
}

BEGIN_MESSAGE_MAP(CMendLsdDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_SELECT, OnSelect)
ON_BN_CLICKED(IDC_MEND, OnMend)
ON_BN_CLICKED(IDC_QUERY, OnQuery)
ON_EN_CHANGE(IDC_LOWER, OnBoundChanged)
ON_EN_CHANGE(IDC_UPPER, OnBoundChanged)
ON_CBN_SELCHANGE(IDC_MODE, OnModeChanged)
END_MESSAGE_MAP()
