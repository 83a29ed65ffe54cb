/*
 * Collects the settings for a row of trees and places the trees while the dialog is still running,
 * either along existing curves picked in turn or along one line drawn for the purpose. Settings
 * turns the field texts into a TreeRowSettings and is the gate for both ways and for closing.
 * Picking and drawing hide the dialog, call PlaceTreesAlongCurve and then end through OnOK, which
 * stores the fields for the next opening. m_kind holds the choice between circles and trees and is
 * kept in step with the radio buttons by hand.
 */
#include "green/ui/YxbsDlg.h"

#include <cmath>

#include "base/commands/DrawD.h"
#include "base/entity/EntityOps.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "ed/acedads.h"
#include "green/module/GreenModule.h"
#include "green/plan/SpeciesRows.h"
#include "green/core/StepBounds.h"
#include "green/core/UnitTexts.h"
#include "green/ui/DialogInput.h"
#include "symbolchooser/ui/LibraryChooser.h"
#include "sys/Crt.h"
#include "win/Resources.h"

namespace {

// There is no leading backslash, so the root folder this is appended to has to end in one.
const TCHAR kPlanTrees[] = _T("Sys\\Customer\\图库中心\\图块库\\平面树");

}  // namespace

CYxbsDlg::CYxbsDlg() : CAcUiDialog(IDD) {}

void CYxbsDlg::RegisterTemplate(HINSTANCE module)
{
    // The IDOK button is labelled as the exit, and it is the default button: leaving this way
    // stores the fields, whether or not trees were placed.
    win::RegisterDialog(module, win::MakeDialog(IDD, L"沿线布树", 220, 150,
                                                {
                                                    win::AutoRadioButton(IDC_CIRCLES, L"圆圈", 8, 8, 40, 12, WS_GROUP),
                                                    win::AutoRadioButton(IDC_TREES, L"树种", 52, 8, 40, 12),
                                                    win::EditText(IDC_NAME, 96, 6, 60, 14),
                                                    win::PushButton(IDC_LIBRARY, L"图库", 160, 6, 26, 14),
                                                    win::PushButton(IDC_CURRENT, L"当前", 188, 6, 26, 14),
                                                    win::LText(IDC_STATIC, L"偏移:", 8, 32, 30, 10),
                                                    win::EditText(IDC_OFFSET, 40, 30, 60, 14),
                                                    win::PushButton(IDC_PICK_OFFSET, L"", 104, 30, 14, 14),
                                                    win::LText(IDC_STATIC, L"间距:", 8, 52, 30, 10),
                                                    win::EditText(IDC_SPACING, 40, 50, 60, 14),
                                                    win::PushButton(IDC_PICK_SPACING, L"", 104, 50, 14, 14),
                                                    win::LText(IDC_STATIC, L"直径:", 8, 72, 30, 10),
                                                    win::EditText(IDC_DIAMETER, 40, 70, 60, 14),
                                                    win::PushButton(IDC_PICK_LINES, L"选线", 8, 126, 46, 14),
                                                    win::PushButton(IDC_DRAW_LINE, L"绘线", 60, 126, 46, 14),
                                                    win::DefPushButton(IDOK, L"退出", 166, 126, 46, 14),
                                                }));
}

BOOL CYxbsDlg::OnInitDialog()
{
    // Loaded and adjusted before the base OnInitDialog, whose data exchange copies the members
    // into the fields.
    GetDialogData(_T("类型"), m_kind);
    GetDialogData(_T("名称"), m_name);
    GetDialogData(_T("偏移"), m_offset);
    GetDialogData(_T("间距"), m_spacing);
    GetDialogData(_T("直径"), m_diameter);
    GetDialogData(_T("路径"), m_drawingPath);
    GetDialogData(_T("图形单位"), m_unitFlag);
    AdjustLengthTexts(m_unitFlag, g_Optbook.unitConversion != 0, {&m_offset, &m_spacing, &m_diameter});
    CAcUiDialog::OnInitDialog();
    m_pickSpacing.SubclassDlgItem(IDC_PICK_SPACING, this);
    m_pickOffset.SubclassDlgItem(IDC_PICK_OFFSET, this);
    m_pickSpacing.AutoLoad();
    m_pickOffset.AutoLoad();
    // The radio buttons have no entry in DoDataExchange, so the loaded kind has to be shown here.
    CheckRadioButton(IDC_CIRCLES, IDC_TREES, m_kind ? IDC_TREES : IDC_CIRCLES);
    EnableByKind();
    return TRUE;
}

void CYxbsDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_name);
    DDX_Text(pDX, IDC_OFFSET, m_offset);
    DDX_Text(pDX, IDC_SPACING, m_spacing);
    DDX_Text(pDX, IDC_DIAMETER, m_diameter);
}

// Name, library, current block and diameter can be used only for kind 1. Offset and spacing apply
// to both kinds and stay enabled. Call this after each change of m_kind.
void CYxbsDlg::EnableByKind()
{
    for (int id : {IDC_NAME, IDC_LIBRARY, IDC_CURRENT, IDC_DIAMETER}) GetDlgItem(id)->EnableWindow(m_kind == 1);
}

void CYxbsDlg::OnCircles()
{
    // Takes over what has been typed so far; the exchange does not touch m_kind, which is set
    // separately.
    UpdateData(TRUE);
    m_kind = 0;
    CheckRadioButton(IDC_CIRCLES, IDC_TREES, IDC_CIRCLES);
    EnableByKind();
}

void CYxbsDlg::OnTrees()
{
    UpdateData(TRUE);
    m_kind = 1;
    CheckRadioButton(IDC_CIRCLES, IDC_TREES, IDC_TREES);
    EnableByKind();
}

void CYxbsDlg::OnPickSpacing() { PickLengthText(*this, _T("\n指定两颗树中心点之间的距离<%s>:"), m_spacing); }

void CYxbsDlg::OnPickOffset() { PickLengthText(*this, _T("\n偏移距离<%s>:"), m_offset); }

void CYxbsDlg::OnLibrary()
{
    // The UpdateData(FALSE) at the end rewrites every field from the members. Without this read
    // first, an offset or spacing typed just before would be replaced by its older text.
    UpdateData(TRUE);
    CString root;
    GetSoftPath(root);
    m_drawingPath = root + kPlanTrees + _T("\\已命名树.dwg");
    // The chooser gets copies, so the block name in the dialog changes only when it returns 1.
    CString drawing = m_drawingPath, block = m_name;
    if (GetSltRcdNameAndPath(_T("平面树"), root + kPlanTrees, root + kPlanTrees + _T("\\已命名树"), drawing, block) !=
        1)
        return;
    m_drawingPath = drawing;
    m_name = block;
    UpdateData(FALSE);
}

void CYxbsDlg::OnCurrent()
{
    AcDbObjectId id;
    CString name;
    if (!PickBlockReference(*this, id, name)) return;
    AcGePoint3d hi, lo;
    GetEntExt(id, hi, lo);
    m_name = name;
    // The crown diameter is the longer side of the block's extents, kept to one decimal: a block
    // 4.2 wide and 5.06 high gives "5.1".
    m_diameter.Format(_T("%0.1f"), std::max(hi.x - lo.x, hi.y - lo.y));
    CompleteEditorCommand();
    UpdateData(FALSE);
}

// The fields are copied into the settings before they are checked, so a caller must not use them
// when this returns false. An offset or diameter of 0 or below is accepted; only the spacing has
// to be positive.
bool CYxbsDlg::Settings(TreeRowSettings& settings)
{
    UpdateData(TRUE);
    settings.kind = m_kind;
    settings.name = m_name;
    settings.drawingPath = m_drawingPath;
    settings.offset = hostsys::crtAtof(m_offset.GetString());
    settings.spacing = hostsys::crtAtof(m_spacing.GetString());
    settings.diameter = hostsys::crtAtof(m_diameter.GetString());
    // A step of 0 or less would never reach the end of the curve.
    if (!IsPositiveLength(settings.spacing)) {
        AfxMessageBox(_T("间距必须大于0"));
        return false;
    }
    if (std::isfinite(settings.offset) && std::isfinite(settings.diameter)) return true;
    AfxMessageBox(_T("偏移和直径必须是有限的数"));
    return false;
}

// The settings are read once, before the first pick, so every curve of this round gets the same
// ones. The loop goes on until a selection returns something other than RTNORM, such as when the
// user cancels.
void CYxbsDlg::OnPickLines()
{
    TreeRowSettings settings;
    if (!Settings(settings)) return;
    // Hides the dialog and gives the focus to the drawing editor; CompleteEditorCommand brings the
    // dialog back and has to be reached on every way out of the loop.
    BeginEditorCommand();
    while (true) {
        AcDbObjectId id;
        AcGePoint3d picked;
        if (SelectEnt1(id, _T("\n选择边界:"), picked, _T("LINE,LWPOLYLINE,POLYLINE,ARC,SPLINE"), _T("")) != RTNORM)
            break;
        {
            // Opened only to check that it is a curve. The block ends the pointer's life and so
            // closes the object before PlaceTreesAlongCurve gets its id.
            AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk) {
                acutPrintf(_T("\n请选择曲线实体"));
                // This ends the picking and does not ask again; trees placed along earlier curves
                // stay, and the dialog still closes through OnOK.
                break;
            }
        }
        dist_ent_highlight(id);
        PlaceTreesAlongCurve(id, picked, settings);
        dist_ent_unhighlight(id);
    }
    CompleteEditorCommand();
    OnOK();
}

void CYxbsDlg::OnDrawLine()
{
    TreeRowSettings settings;
    if (!Settings(settings)) return;
    BeginEditorCommand();
    AcDbObjectId drawn;
    DrawD(drawn, 0);
    AcGePoint3d middle;
    bool usable = false;
    {
        AcDbObjectPointer<AcDbCurve> curve(drawn, AcDb::kForRead);
        double endParam = 0.0, length = 0.0;
        // The order matters: the curve is used only after it has opened, and each later call needs
        // the value the one before it delivered. The midpoint is valid only when the whole chain
        // succeeds.
        usable = curve.openStatus() == Acad::eOk && curve->getEndParam(endParam) == Acad::eOk &&
                 curve->getDistAtParam(endParam, length) == Acad::eOk &&
                 curve->getPointAtDist(length / 2, middle) == Acad::eOk;
    }
    if (usable) {
        dist_ent_highlight(drawn);
        PlaceTreesAlongCurve(drawn, middle, settings);
    }
    // Done outside the test above, so that a line which could not be used is removed as well. The
    // id is null when nothing was drawn.
    if (!drawn.isNull()) DeleteEnt(drawn);
    CompleteEditorCommand();
    OnOK();
}

// Also reached after picking and drawing. When a check fails the dialog stays open and nothing is
// stored.
void CYxbsDlg::OnOK()
{
    TreeRowSettings settings;
    if (!Settings(settings)) return;
    SetDialogData(_T("类型"), m_kind);
    SetDialogData(_T("名称"), m_name);
    SetDialogData(_T("偏移"), m_offset);
    SetDialogData(_T("间距"), m_spacing);
    SetDialogData(_T("直径"), m_diameter);
    SetDialogData(_T("路径"), m_drawingPath);
    SetDialogData(_T("图形单位"), m_unitFlag);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CYxbsDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_CIRCLES, OnCircles)
ON_BN_CLICKED(IDC_TREES, OnTrees)
ON_BN_CLICKED(IDC_PICK_SPACING, OnPickSpacing)
ON_BN_CLICKED(IDC_PICK_OFFSET, OnPickOffset)
ON_BN_CLICKED(IDC_LIBRARY, OnLibrary)
ON_BN_CLICKED(IDC_CURRENT, OnCurrent)
ON_BN_CLICKED(IDC_PICK_LINES, OnPickLines)
ON_BN_CLICKED(IDC_DRAW_LINE, OnDrawLine)
END_MESSAGE_MAP()

void cmdTreesAlongLine()
{
    // The scope has to outlive DoModal, and the template has to be registered before the dialog is
    // shown. The dialog's result is not needed, since the trees are already placed when it closes.
    greenmodule::ResourceScope resources;
    CYxbsDlg::RegisterTemplate(greenmodule::Instance());
    CYxbsDlg dialog;
    dialog.DoModal();
}
