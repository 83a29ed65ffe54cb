#include "building/ui/DrawBuildingDlg.h"

#include "base/entities/DistBuilding.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "building/module/BuildingModule.h"
#include "building/ui/DialogIds.h"
#include "sys/Crt.h"
#include "win/AdUiDockControlBar.h"

CDrawBuildingDlg::CDrawBuildingDlg() : CAcUiDialog(IDD_DRAWBUILDING) {}

void CDrawBuildingDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHADOWCOLOR, m_shadowColorBox);
    DDX_Control(pDX, IDC_HATCHCOLOR, m_hatchColorBox);
    BuildingValues& v = m_values;
    DDX_CBString(pDX, IDC_BLDTYPE, v.bldType);
    DDX_Text(pDX, IDC_SHADOWANGLE, v.shadowAngle);
    DDX_Text(pDX, IDC_SHADOWHEIGHT, v.shadowHeight);
    DDX_Check(pDX, IDC_SHOWHATCH, v.showHatch);
    DDX_Check(pDX, IDC_SHOWLAYER, v.showLayer);
    DDX_Check(pDX, IDC_SHOWSHADOW, v.showShadow);
    DDX_Check(pDX, IDC_SHOWSUBLINE, v.showSubLine);
    DDX_Text(pDX, IDC_LINEWIDTH, v.lineWidth);
    DDX_Text(pDX, IDC_FLOORCOUNT, v.floorCount);
    DDX_Text(pDX, IDC_FLOORELEVATION, v.floorElevation);
    DDX_Text(pDX, IDC_OFFSETDIST, v.offsetDist);
    DDX_Text(pDX, IDC_SUNDIST, v.sunDist);
    DDX_Text(pDX, IDC_TEXTHEIGHT, v.textHeight);
    DDX_Text(pDX, IDC_WALLHEIGHT, v.wallHeight);
    DDX_Text(pDX, IDC_FLOORHEIGHT, v.floorHeight);
}

BOOL CDrawBuildingDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CenterWindow();
    ShowColors();
    for (int hidden : {IDC_UNUSEDMEND, IDCANCEL})
        if (CWnd* button = GetDlgItem(hidden)) button->ShowWindow(SW_HIDE);
    // Top left over the drawing view's, keeping the size.
    if (CWnd* view = acedGetAcadDwgView()) {
        CRect viewRect, rect;
        view->GetWindowRect(&viewRect);
        GetWindowRect(&rect);
        MoveWindow(viewRect.left, viewRect.top, rect.Width(), rect.Height());
    }
    SyncLengthUnits();
    return TRUE;
}

void CDrawBuildingDlg::ShowColors()
{
    m_shadowColorBox.AddColorToMRU(m_values.shadowColor);
    m_shadowColorBox.SetCurrentColorIndex(m_values.shadowColor);
    m_hatchColorBox.AddColorToMRU(m_values.hatchColor);
    m_hatchColorBox.SetCurrentColorIndex(m_values.hatchColor);
}

void CDrawBuildingDlg::SyncLengthUnits()
{
    m_values.SyncLengthUnits(g_Optbook.unitConversion != 0);
    UpdateData(FALSE);
}

void CDrawBuildingDlg::ApplyToBuilding(DistBuilding* pBuilding)
{
    // A box with nothing selected keeps the colour last known.
    const int hatch = m_hatchColorBox.GetCurrentColorIndex(), shadow = m_shadowColorBox.GetCurrentColorIndex();
    if (hatch >= 0) m_values.hatchColor = static_cast<Adesk::UInt16>(hatch);
    if (shadow >= 0) m_values.shadowColor = static_cast<Adesk::UInt16>(shadow);
    m_values.ApplyTo(pBuilding, _ttof(g_Optbook.drawScale));
}

void CDrawBuildingDlg::ShowValues()
{
    ShowColors();
    UpdateData(FALSE);
}

void CDrawBuildingDlg::Press(int action)
{
    ClearAcadCmdLine();
    m_values.pendingAction = action;
    CAD_SendStringToExecute(_T("jzsc"), false);
}

void CDrawBuildingDlg::OnGetBuilding() { Press(0); }
void CDrawBuildingDlg::OnModify() { Press(1); }
void CDrawBuildingDlg::OnDrawOutline() { Press(2); }
void CDrawBuildingDlg::OnSelectPlines() { Press(3); }
void CDrawBuildingDlg::OnPickPoint() { Press(4); }
void CDrawBuildingDlg::OnHide() { ShowWindow(SW_HIDE); }
void CDrawBuildingDlg::OnUnusedMend() {}

// The drawing takes the focus back once the mouse leaves the dialog.
LRESULT CDrawBuildingDlg::OnAcadKeepFocus(WPARAM, LPARAM)
{
    CRect r;
    GetWindowRect(&r);
    POINT p;
    GetCursorPos(&p);
    return r.PtInRect(p);
}

void CloseGenerationDialog()
{
    if (!g_pDrawBuildingDlg) return;
    if (g_pDrawBuildingDlg->GetSafeHwnd()) g_pDrawBuildingDlg->DestroyWindow();
    delete g_pDrawBuildingDlg;
    g_pDrawBuildingDlg = nullptr;
}

BEGIN_MESSAGE_MAP(CDrawBuildingDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_GETBUILDING, OnGetBuilding)
ON_BN_CLICKED(IDC_MODIFY, OnModify)
ON_BN_CLICKED(IDC_DRAWOUTLINE, OnDrawOutline)
ON_BN_CLICKED(IDC_SELECTPLINES, OnSelectPlines)
ON_BN_CLICKED(IDC_PICKPOINT, OnPickPoint)
ON_BN_CLICKED(IDC_HIDE, OnHide)
ON_BN_CLICKED(IDC_UNUSEDMEND, OnUnusedMend)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()
