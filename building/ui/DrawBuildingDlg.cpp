/*
 * Builds and runs the modeless dialog that holds the settings for generated buildings. Edits,
 * check boxes and the type combo pass between controls and m_values through UpdateData, while the
 * two colours travel separately through ShowColors and ApplyToBuilding. An action button leaves a
 * code in m_values.pendingAction and queues the command that acts on it. The exit button just
 * hides the window, so the object and its values last until CloseGenerationDialog destroys them.
 */
#include "building/ui/DrawBuildingDlg.h"

#include "base/entities/DistBuilding.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "building/module/BuildingModule.h"
#include "building/ui/DialogIds.h"
#include "building/ui/PropertyDialogs.h"
#include "sys/Crt.h"
#include "win/AdUiDockControlBar.h"
#include "win/Resources.h"

void CDrawBuildingDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t =
        win::MakeDialog(IDD_DRAWBUILDING, L"建筑生成", 145, 240, {}, WS_POPUP | WS_CAPTION | WS_SYSMENU);
    t.controls = {
        win::AutoCheckBox(IDC_SHOWLAYER, L"显示层数", 8, 6, 60, 10),
        win::AutoCheckBox(IDC_SHOWSUBLINE, L"显示内线", 76, 6, 60, 10),
        win::AutoCheckBox(IDC_SHOWSHADOW, L"显示阴影", 8, 18, 60, 10),
        win::AutoCheckBox(IDC_SHOWHATCH, L"显示填充", 76, 18, 60, 10),
        win::LText(IDC_STATIC, L"建筑类型：", 8, 33, 50, 10),
        CBldTypeDlg::TypeCombo(62, 31),
        win::LText(IDC_STATIC, L"填充颜色：", 8, 48, 50, 10),
        win::ComboBoxControl(IDC_HATCHCOLOR, 62, 46, 70, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        win::LText(IDC_STATIC, L"阴影颜色：", 8, 63, 50, 10),
        win::ComboBoxControl(IDC_SHADOWCOLOR, 62, 61, 70, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
    };
    // Each row pairs an edit's id with its label, and the order here is the order on screen. A new
    // row also needs a DDX line in DoDataExchange.
    const struct {
        int id;
        const wchar_t* label;
    } edits[] = {{IDC_FLOORHEIGHT, L"建筑层高："},    {IDC_FLOORCOUNT, L"建筑层数："},
                 {IDC_FLOORELEVATION, L"底 标 高："}, {IDC_WALLHEIGHT, L"女儿墙高："},
                 {IDC_SHADOWANGLE, L"阴影角度："},    {IDC_SHADOWHEIGHT, L"阴影高度："},
                 {IDC_SUNDIST, L"日照间距："},        {IDC_LINEWIDTH, L"粗线宽度："},
                 {IDC_OFFSETDIST, L"内线偏移："},     {IDC_TEXTHEIGHT, L"字体高度："}};
    // Rows are 13 units apart: the first edit is at y 78 and the tenth at 78 + 9 * 13 = 195,
    // ending at 207, just above the buttons at 212. One more row would run into them, so the
    // buttons and the dialog height would have to move too.
    int y = 78;
    for (const auto& e : edits) {
        // The label sits 2 units lower than its edit so that the two texts line up.
        t.controls.push_back(win::LText(IDC_STATIC, e.label, 8, y + 2, 50, 10));
        t.controls.push_back(win::EditText(e.id, 62, y, 70, 12));
        y += 13;
    }
    t.controls.push_back(win::PushButton(IDC_GETBUILDING, L"获取", 8, 212, 30, 12));
    t.controls.push_back(win::PushButton(IDC_MODIFY, L"修改", 40, 212, 30, 12));
    t.controls.push_back(win::PushButton(IDC_DRAWOUTLINE, L"描边", 72, 212, 30, 12));
    t.controls.push_back(win::PushButton(IDC_SELECTPLINES, L"选物", 104, 212, 30, 12));
    t.controls.push_back(win::PushButton(IDC_PICKPOINT, L"点选", 8, 226, 30, 12));
    t.controls.push_back(win::PushButton(IDC_HIDE, L"退出", 104, 226, 30, 12));
    // Present in the resource, never shown.
    t.controls.push_back(win::PushButton(IDC_UNUSEDMEND, L"改", 40, 226, 30, 12));
    t.controls.push_back(win::PushButton(IDCANCEL, L"退出 ", 72, 226, 30, 12));
    win::RegisterDialog(module, t);
}

CDrawBuildingDlg::CDrawBuildingDlg() : CAcUiDialog(IDD_DRAWBUILDING) {}

void CDrawBuildingDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    // DDX_Control ties the colour boxes to their member objects on the first transfer and moves no
    // colour. The members can't be used before that.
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

// The base call comes first because its transfer attaches the colour boxes that ShowColors uses.
// The centred position remains just when there is no drawing view to align with.
BOOL CDrawBuildingDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CenterWindow();
    ShowColors();
    for (int hidden : {IDC_UNUSEDMEND, IDCANCEL})
        if (CWnd* button = GetDlgItem(hidden)) button->ShowWindow(SW_HIDE);
    // Top left over the drawing view's, keeping the size.
    if (CWnd* view = acedGetAcadDwgView()) {
        // GetWindowRect gives screen coordinates, which MoveWindow can take unchanged because the
        // dialog is a popup and not a child window.
        CRect viewRect, rect;
        view->GetWindowRect(&viewRect);
        GetWindowRect(&rect);
        MoveWindow(viewRect.left, viewRect.top, rect.Width(), rect.Height());
    }
    // This ends with UpdateData(FALSE), so the controls are filled here with lengths already in
    // the drawing's unit.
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
    // The conversion happens in m_values before the transfer, so the edits show the converted
    // lengths.
    m_values.SyncLengthUnits(g_Optbook.unitConversion != 0);
    UpdateData(FALSE);
}

// There is no UpdateData here: the building gets what m_values already holds, so a caller must
// transfer freshly typed values first. The colours are the exception and are read straight from
// their boxes.
void CDrawBuildingDlg::ApplyToBuilding(DistBuilding* pBuilding)
{
    // A box with nothing selected keeps the colour last known.
    const int hatch = m_hatchColorBox.GetCurrentColorIndex(), shadow = m_shadowColorBox.GetCurrentColorIndex();
    // The sign is tested before the cast, because a negative index would turn into a large
    // unsigned colour number.
    if (hatch >= 0) m_values.hatchColor = static_cast<Adesk::UInt16>(hatch);
    if (shadow >= 0) m_values.shadowColor = static_cast<Adesk::UInt16>(shadow);
    // The drawing scale is kept as text, and _ttof gives 0 for text that doesn't start with a
    // number.
    m_values.ApplyTo(pBuilding, _ttof(g_Optbook.drawScale));
}

// The colours need their own call because DoDataExchange doesn't carry them. Whatever the controls
// held is overwritten from m_values.
void CDrawBuildingDlg::ShowValues()
{
    ShowColors();
    UpdateData(FALSE);
}

// The code is stored before the command is queued, so it is in place when the command runs. A
// second press before then replaces the first code.
void CDrawBuildingDlg::Press(int action)
{
    ClearAcadCmdLine();
    m_values.pendingAction = action;
    CAD_SendStringToExecute(_T("jzsc"), false);
}

// The numbers 0 to 4 are a contract with the queued command, so renumbering one here means
// changing it there as well.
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
    // Window rectangle and cursor are both in screen coordinates, and the title bar counts as
    // inside. A nonzero result keeps the focus in the dialog.
    CRect r;
    GetWindowRect(&r);
    POINT p;
    GetCursorPos(&p);
    return r.PtInRect(p);
}

// May be called repeatedly: the pointer is cleared at the end, so a second call returns at once.
// The window is destroyed while its C++ object still exists, and the handle test covers a dialog
// whose window was never created or is already gone.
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
