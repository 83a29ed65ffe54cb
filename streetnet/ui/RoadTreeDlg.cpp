/*
 * Collects what is needed to plant trees along a road: a tree block and its rotation, spacing,
 * diameter and distance from the carriageway. Values live as texts in public members; opening
 * loads them from the store and converts three lengths to the drawing's unit, and OK checks and
 * stores them with their unit flag. The pick buttons share one pattern: read the controls, let the
 * user work in the editor, change a member, and show the members again.
 */
#include "streetnet/ui/RoadTreeDlg.h"

#include <cmath>

#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbExtents.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "ed/acedads.h"
#include "symbolchooser/ui/LibraryChooser.h"
#include "sys/Crt.h"
#include "win/Resources.h"
#include "streetnet/ui/FiniteFields.h"
#include "ge/AcGeConstants.h"

namespace {

const ACHAR* const kCategory = L"平面树";

// Ties a store key to the dialog member that holds its text.
struct StoredText {
    const ACHAR* key;
    CString CRoadTreeDlg::*text;
};

// Loading and saving both walk this table, so a key cannot differ between them and a new text
// needs just one more row. The two lamp texts have no control here and pass through unchanged
// unless a caller sets them.
const StoredText kTexts[] = {
    {L"旋转角度", &CRoadTreeDlg::m_strAngle},        {L"布置间距", &CRoadTreeDlg::m_strSpacing},
    {L"树木直径", &CRoadTreeDlg::m_strDiameter},     {L"树种名称", &CRoadTreeDlg::m_strName},
    {L"距行车道距离", &CRoadTreeDlg::m_strDistance}, {L"树种路径", &CRoadTreeDlg::m_strPath},
    {L"路灯路径", &CRoadTreeDlg::m_strLampPath},     {L"路灯名称", &CRoadTreeDlg::m_strLampName},
};
const ACHAR* const kUnitKey = L"图形单位";

win::DialogTemplate RoadTreeTemplate()
{
    return win::MakeDialog(IDD_ROADTREE, L"沿路布树", 200, 140,
                           {
                               win::GroupBox(IDC_TREE_GROUP, L"选择树种", 7, 4, 186, 30),
                               win::EditText(IDC_TREE_NAME, 14, 16, 130, 12),
                               win::PushButton(IDC_TREE_CHOOSE, L"....", 150, 15, 36, 14),
                               win::PushButton(IDC_TREE_PICK_ANGLE, L"旋转角度<", 14, 40, 60, 14),
                               win::EditText(IDC_TREE_ANGLE, 80, 41, 60, 12),
                               win::PushButton(IDC_TREE_PICK_SPACING, L"布置间距<", 14, 58, 60, 14),
                               win::EditText(IDC_TREE_SPACING, 80, 59, 60, 12),
                               win::PushButton(IDC_TREE_PICK_DISTANCE, L"行车道距<", 14, 76, 60, 14),
                               win::EditText(IDC_TREE_DISTANCE, 80, 77, 60, 12),
                               win::LText(IDC_STATIC, L"树木直径：", 14, 96, 60, 8),
                               win::EditText(IDC_TREE_DIAMETER, 80, 95, 60, 12),
                               win::PushButton(IDC_TREE_EXTRACT, L"图面提取<", 146, 94, 46, 14),
                               win::DefPushButton(IDOK, L"确定", 40, 118, 50, 14),
                               win::PushButton(IDCANCEL, L"取消", 110, 118, 50, 14),
                           });
}

}  // namespace

void ConvertTreeLengths(int unitConversion, int& unitFlag, CString* lengths[3])
{
    // The flag tells which unit the texts are in, and flipping it keeps a second call from
    // converting again. With flag 0 and unitConversion 0, "1270" becomes "1.3", as one decimal is
    // kept. With flag 1 and unitConversion 1, "10.0" becomes "10000". In the other two cases the
    // texts already fit and stay as typed.
    if (unitFlag == 0 && unitConversion == 0) {
        for (int i = 0; i < 3; ++i) *lengths[i] = hostsys::crtFormat(L"%0.1f", _tstof(*lengths[i]) * 0.001).c_str();
        unitFlag = 1;
    } else if (unitFlag == 1 && unitConversion != 0) {
        for (int i = 0; i < 3; ++i) *lengths[i] = hostsys::crtFormat(L"%0.f", _tstof(*lengths[i]) * 1000).c_str();
        unitFlag = 0;
    }
}

CRoadTreeDlg::CRoadTreeDlg(CWnd* parent) : CAcUiDialog(IDD_ROADTREE, parent) {}

BEGIN_MESSAGE_MAP(CRoadTreeDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_TREE_CHOOSE, OnChoose)
ON_BN_CLICKED(IDC_TREE_PICK_ANGLE, OnPickAngle)
ON_BN_CLICKED(IDC_TREE_PICK_SPACING, OnPickSpacing)
ON_BN_CLICKED(IDC_TREE_PICK_DISTANCE, OnPickDistance)
ON_BN_CLICKED(IDC_TREE_EXTRACT, OnExtract)
END_MESSAGE_MAP()

void CRoadTreeDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_TREE_ANGLE, m_strAngle);
    DDX_Text(dx, IDC_TREE_SPACING, m_strSpacing);
    DDX_Text(dx, IDC_TREE_DIAMETER, m_strDiameter);
    DDX_Text(dx, IDC_TREE_NAME, m_strName);
    DDX_Text(dx, IDC_TREE_DISTANCE, m_strDistance);
}

BOOL CRoadTreeDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    for (const StoredText& stored : kTexts) GetDialogData(stored.key, this->*stored.text);
    CString unit;
    // Without a stored unit the preset flag stands. It has to be known before the lengths are
    // converted below.
    if (GetDialogData(kUnitKey, unit)) m_nUnit = _ttoi(unit);
    GetSoftPath(m_folder);
    m_folder += CString(L"Sys\\Customer\\图库中心\\图块库\\") + kCategory;
    // The default drawing is used when neither the store nor the caller gave a path.
    if (m_strPath.IsEmpty()) m_strPath = m_folder + L"\\已命名树.dwg";
    CString* lengths[3] = {&m_strSpacing, &m_strDiameter, &m_strDistance};
    // The conversion comes before UpdateData, so the controls show lengths in the drawing's unit.
    // The angle takes no part.
    ConvertTreeLengths(g_Optbook.unitConversion, m_nUnit, lengths);
    UpdateData(FALSE);
    return TRUE;
}

void CRoadTreeDlg::OnChoose()
{
    UpdateData(TRUE);
    CString preselect = m_strPath;
    // The chooser gets the path without its extension as the preselection. Replace is
    // case-sensitive, hence the two spellings.
    preselect.Replace(L".dwg", L"");
    preselect.Replace(L".DWG", L"");
    // The chooser works on copies, so the members keep the earlier tree when it answers false.
    CString path = m_strPath, name = m_strName;
    if (GetSltRcdNameAndPath(kCategory, m_folder, preselect, path, name)) {
        m_strPath = path;
        m_strName = name;
    }
    UpdateData(FALSE);
}

void CRoadTreeDlg::OnPickAngle()
{
    // Typed values are fetched first; otherwise the closing UpdateData(FALSE) would put older
    // member values over unsaved typing in the other fields.
    UpdateData(TRUE);
    BeginEditorCommand();
    // The editor works in radians and the text in degrees: "90" goes in as about 1.5708, and a
    // picked 0.7854 comes back as "45.00". Enter or a cancel gives another result than RTNORM and
    // leaves the text alone.
    ads_real angle = _tstof(m_strAngle) * AcGe::kPi / 180.0;
    const int rc = acedGetAngle(nullptr, hostsys::crtFormat(L"\n角度<%s>:", (const ACHAR*)m_strAngle).c_str(), &angle);
    if (rc == RTNORM) m_strAngle = hostsys::crtFormat(L"%0.2f", angle * 180.0 / AcGe::kPi).c_str();
    CompleteEditorCommand();
    UpdateData(FALSE);
}

// The text is a reference to a dialog member, so UpdateData refreshes it before it is used and
// shows the new value at the end. The format must hold a single %s, which receives the present
// text.
void CRoadTreeDlg::pickDistance(const ACHAR* format, CString& text)
{
    UpdateData(TRUE);
    BeginEditorCommand();
    ads_real value = _tstof(text);
    if (acedGetDist(nullptr, hostsys::crtFormat(format, (const ACHAR*)text).c_str(), &value) == RTNORM)
        text = hostsys::crtFormat(L"%0.2f", value).c_str();
    CompleteEditorCommand();
    UpdateData(FALSE);
}

void CRoadTreeDlg::OnPickSpacing() { pickDistance(L"\n间距<%s>:", m_strSpacing); }

void CRoadTreeDlg::OnPickDistance() { pickDistance(L"\n离行车道距离<%s>:", m_strDistance); }

void CRoadTreeDlg::OnExtract()
{
    UpdateData(TRUE);
    BeginEditorCommand();
    // The request repeats until a block reference opens; a selection that does not succeed ends it
    // with the texts unchanged.
    for (;;) {
        AcDbObjectId id;
        if (SelectEnt(id, L"\n选择块对象", L"", L"") != RTNORM) break;
        AcDbBlockReference* pRef = nullptr;
        // Opening through a block reference pointer fails for an object of another class, so this
        // also filters what was picked.
        if (acdbOpenObject(pRef, id, AcDb::kForRead) != Acad::eOk) {
            acutPrintf(L"\n请选择块对象:");
            continue;
        }
        AcDbExtents extents;
        // The extents are taken while the reference is open, and the result is remembered for use
        // after it is closed.
        const bool measured = pRef->getGeomExtents(extents) == Acad::eOk;
        AcDbBlockTableRecord* pBlock = nullptr;
        if (acdbOpenObject(pBlock, pRef->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
            const ACHAR* name = nullptr;
            pBlock->getName(name);
            m_strName = name ? name : L"";
            pBlock->close();
        }
        pRef->close();
        // The diameter is the height of the block's extents in Y: from y = 2 to y = 7 gives "5.0".
        // If the extents could not be read, the earlier diameter stays.
        if (measured) m_strDiameter = hostsys::crtFormat(L"%0.1f", extents.maxPoint().y - extents.minPoint().y).c_str();
        break;
    }
    CompleteEditorCommand();
    UpdateData(FALSE);
}

void CRoadTreeDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    // A tree needs both its name and its drawing path; either one missing keeps the dialog open.
    if (m_strName.IsEmpty() || m_strPath.IsEmpty()) {
        AfxMessageBox(L"请选择树种");
        return;
    }
    // The lengths are checked before the first store call, so a refusal leaves the stored set as
    // it was.
    if (!FieldsAreFinite({{L"布置间距", m_strSpacing}, {L"行车道距", m_strDistance}, {L"树木直径", m_strDiameter}}))
        return;
    for (const StoredText& stored : kTexts) SetDialogData(stored.key, this->*stored.text);
    // The unit is stored with the lengths so that the next opening can tell whether they need
    // converting.
    SetDialogData(kUnitKey, CString(hostsys::crtFormat(L"%d", m_nUnit).c_str()));
    EndDialog(IDOK);
}

void RegisterRoadTreeResources(HINSTANCE module) { win::RegisterDialog(module, RoadTreeTemplate()); }
