/*
 * Runs four modal dialogs on a shared base that sets icons, centres the window and swaps preview
 * bitmaps. The pit and tank dialogs gather texts, store them and close with IDOK, drawing nothing
 * themselves. The wall and yard dialogs stay open, read their fields on a button press and call
 * the drawing functions between BeginEditorCommand and CompleteEditorCommand. Wall and pit texts
 * are also converted when the drawing's unit setting differs from the flag kept beside the text.
 */
#include "building/ui/SiteDialogs.h"

#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "building/core/LengthUnits.h"
#include "building/site/FieldNumbers.h"
#include "building/site/SiteSymbols.h"
#include "building/site/Walls.h"
#include "building/ui/DialogIds.h"
#include "sys/Crt.h"
#include "win/Resources.h"

// Converts only when the flag and the setting disagree, then flips the flag, so a repeated call
// changes nothing. With inMetres 1 and unit conversion on, the texts become millimetres and the
// flag 0; the next call finds 0 with conversion still on and takes neither branch. The texts
// passed together share one flag, so they must be in the same unit beforehand.
void FollowDrawingUnit(std::initializer_list<CString*> texts, int& inMetres)
{
    if (inMetres == 1 && g_Optbook.unitConversion) {
        for (CString* text : texts) *text = MetresToMillimetres(*text);
        inMetres = 0;
    } else if (inMetres == 0 && !g_Optbook.unitConversion) {
        for (CString* text : texts) *text = MillimetresToMetres(*text);
        inMetres = 1;
    }
}

void CSiteSymbolDlg::StartDialog()
{
    if (CWnd* parent = GetParent()) {
        SetIcon(parent->GetIcon(TRUE), TRUE);
        SetIcon(parent->GetIcon(FALSE), FALSE);
    }
    CenterWindow();
}

// Loads the new bitmap before touching the old one, so a missing control or resource leaves the
// current picture in place. The static control does not own the bitmap it shows, which is why
// m_picture has to keep it alive as long as it is displayed.
void CSiteSymbolDlg::ShowPicture(int control, UINT bitmap)
{
    CStatic* picture = static_cast<CStatic*>(GetDlgItem(control));
    CBitmap next;
    if (!picture || !next.LoadBitmap(bitmap)) return;
    // The control is switched to the new handle before the old bitmap is deleted, so it does not
    // refer to a deleted one. Detach hands ownership to m_picture; otherwise the destructor of
    // next would delete the bitmap on return.
    picture->SetBitmap(next);
    m_picture.DeleteObject();
    m_picture.Attach(next.Detach());
}

// ---- walls ----

void CDrawWqDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_DRAWWQ, L"绘制围墙", 200, 120);
    t.controls = {
        win::GroupBox(IDC_STATIC, L"围墙设置", 6, 4, 90, 90),
        win::LText(IDC_STATIC, L"围墙形状：", 12, 18, 50, 10),
        win::ComboBoxControl(IDC_WQ_SHAPE, 12, 30, 78, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                             {L"围墙", L"通透围墙", L"挡土墙", L"挡土围墙", L"开大门"}),
        win::LText(IDC_STATIC, L"围墙高度：", 12, 52, 50, 10),
        win::EditText(IDC_WQ_HEIGHT, 12, 64, 78, 12),
        win::GroupBox(IDC_STATIC, L"围墙预览", 102, 4, 92, 90),
        win::Control(IDC_WQ_PICTURE, L"Static", L"", SS_BITMAP | SS_CENTERIMAGE, 108, 16, 80, 72),
        win::PushButton(IDC_SITE_DRAW, L"绘制", 20, 100, 50, 14),
        win::PushButton(IDC_SITE_SELECT, L"选择", 75, 100, 50, 14),
        win::PushButton(IDCANCEL, L"退出(&C)", 130, 100, 50, 14),
    };
    win::RegisterDialog(module, t);
}

CDrawWqDlg::CDrawWqDlg() : CSiteSymbolDlg(IDD_DRAWWQ) {}

void CDrawWqDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_WQ_SHAPE, m_type);
    DDX_Text(pDX, IDC_WQ_HEIGHT, m_height);
}

// Matches the height field and the picture to m_type. Type 4, the gate opening, takes no height,
// so its field is greyed out, and it shares the picture of type 3.
void CDrawWqDlg::FollowType()
{
    static const UINT kPictures[] = {IDB_WQ_WALL, IDB_WQ_OPEN, IDB_WQ_RETAINING, IDB_WQ_RETAININGWALL,
                                     IDB_WQ_RETAININGWALL};
    if (CWnd* height = GetDlgItem(IDC_WQ_HEIGHT)) height->EnableWindow(m_type != 4);
    // The range check also covers -1, the index a combo box gives when nothing is selected.
    if (m_type >= 0 && m_type <= 4) ShowPicture(IDC_WQ_PICTURE, kPictures[m_type]);
}

BOOL CDrawWqDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    StartDialog();
    FollowType();
    // Changes m_height after the base call has filled the controls, so the UpdateData(FALSE) that
    // follows is needed to show the converted text.
    FollowDrawingUnit({&m_height}, m_inMetres);
    UpdateData(FALSE);
    return TRUE;
}

void CDrawWqDlg::OnShapeChange()
{
    UpdateData(TRUE);
    FollowType();
}

// Serves both buttons: 0 draws a new wall, 1 works on a selection. The height is checked before
// BeginEditorCommand, so a rejected number returns with no editor command left open. A gate
// opening skips that check and ignores selectExisting.
void CDrawWqDlg::Run(int selectExisting)
{
    UpdateData(TRUE);
    double height = 0;
    if (m_type != 4 && !ReadFiniteField(m_height, L"墙高", height)) return;
    BeginEditorCommand();
    if (m_type == 4)
        DrawWallOpening();
    else
        DrawWall(height, m_type, selectExisting);
    CompleteEditorCommand(TRUE);
    CAD_FlushAcadGraphicsQueue();
}

void CDrawWqDlg::OnDraw() { Run(0); }
void CDrawWqDlg::OnSelect() { Run(1); }

// The map chains straight to CAcUiDialog because CSiteSymbolDlg declares no message map of its
// own; the same holds for the maps below.
BEGIN_MESSAGE_MAP(CDrawWqDlg, CAcUiDialog)
ON_CBN_SELCHANGE(IDC_WQ_SHAPE, OnShapeChange)
ON_BN_CLICKED(IDC_SITE_DRAW, OnDraw)
ON_BN_CLICKED(IDC_SITE_SELECT, OnSelect)
END_MESSAGE_MAP()

// ---- pits ----

void CDrawCkDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_DRAWCK, L"绘制池坑", 200, 110);
    t.controls = {
        win::GroupBox(IDC_STATIC, L"池坑设置", 6, 4, 188, 80),
        win::LText(IDC_STATIC, L"池坑形状：", 12, 18, 50, 10),
        win::ComboBoxControl(IDC_CK_SHAPE, 12, 30, 78, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                             {L"矩形", L"圆形"}),
        win::LText(IDC_STATIC, L"池坑深度：", 12, 50, 50, 10),
        win::EditText(IDC_CK_DEPTH, 12, 62, 78, 12),
        win::Control(IDC_CK_PICTURE, L"Static", L"", SS_BITMAP | SS_CENTERIMAGE, 104, 14, 80, 64),
        win::DefPushButton(IDC_SITE_DRAW, L"确定", 80, 90, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 140, 90, 50, 14),
    };
    win::RegisterDialog(module, t);
}

CDrawCkDlg::CDrawCkDlg() : CSiteSymbolDlg(IDD_DRAWCK) {}

void CDrawCkDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_CK_SHAPE, m_shape);
    DDX_Text(pDX, IDC_CK_DEPTH, m_depth);
}

// The stored values have to be read first: the shape picks the picture, and the unit flag tells in
// which unit the stored depth was written. A depth stored in millimetres with flag 0 is turned
// back into metres here if unit conversion has been switched off since.
BOOL CDrawCkDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    StartDialog();
    GetDialogData(_T("类型"), m_shape);
    GetDialogData(_T("深度"), m_depth);
    GetDialogData(_T("单位"), m_inMetres);
    ShowPicture(IDC_CK_PICTURE, m_shape == 1 ? IDB_CK_ROUND : IDB_CK_RECT);
    FollowDrawingUnit({&m_depth}, m_inMetres);
    UpdateData(FALSE);
    return TRUE;
}

void CDrawCkDlg::OnShapeChange()
{
    UpdateData(TRUE);
    ShowPicture(IDC_CK_PICTURE, m_shape == 1 ? IDB_CK_ROUND : IDB_CK_RECT);
}

// Reads the controls on each edit, so m_depth follows the typing and not just the final
// confirmation.
void CDrawCkDlg::OnDepthChange() { UpdateData(TRUE); }

// Stands in for OnOK, since the default button of this template carries IDC_SITE_DRAW instead of
// IDOK; it therefore ends the dialog with IDOK itself. Depth and unit flag are stored together,
// because the next opening cannot interpret one without the other.
void CDrawCkDlg::OnAccept()
{
    if (!UpdateData(TRUE)) return;
    CString value;
    value.Format(_T("%d"), m_shape);
    SetDialogData(_T("类型"), value);
    SetDialogData(_T("深度"), m_depth);
    value.Format(_T("%d"), m_inMetres);
    SetDialogData(_T("单位"), value);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CDrawCkDlg, CAcUiDialog)
ON_CBN_SELCHANGE(IDC_CK_SHAPE, OnShapeChange)
ON_EN_CHANGE(IDC_CK_DEPTH, OnDepthChange)
ON_BN_CLICKED(IDC_SITE_DRAW, OnAccept)
END_MESSAGE_MAP()

// ---- oil tanks ----

void CDrawCygDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_DRAWCYG, L"储油罐", 200, 100);
    t.controls = {
        win::GroupBox(IDC_STATIC, L"储油罐设置", 6, 4, 188, 70),
        win::LText(IDC_STATIC, L"宽度(L):", 12, 20, 40, 10),
        win::EditText(IDC_CYG_WIDTH, 52, 18, 40, 12),
        win::LText(IDC_STATIC, L"半径(R):", 12, 42, 40, 10),
        win::EditText(IDC_CYG_RADIUS, 52, 40, 40, 12),
        win::Control(IDC_CYG_PICTURE, L"Static", L"", SS_BITMAP | SS_CENTERIMAGE, 104, 12, 80, 56),
        win::DefPushButton(IDOK, L"确定(&A)", 80, 80, 50, 14),
        win::PushButton(IDCANCEL, L"取消(&C)", 140, 80, 50, 14),
    };
    win::RegisterDialog(module, t);
}

CDrawCygDlg::CDrawCygDlg() : CSiteSymbolDlg(IDD_DRAWCYG) {}

void CDrawCygDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CYG_WIDTH, m_width);
    DDX_Text(pDX, IDC_CYG_RADIUS, m_radius);
}

BOOL CDrawCygDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    StartDialog();
    // The tank texts carry no unit flag and are shown again just as they were stored, whatever the
    // drawing's unit setting is.
    GetDialogData(_T("宽度"), m_width);
    GetDialogData(_T("半径"), m_radius);
    ShowPicture(IDC_CYG_PICTURE, IDB_CYG);
    UpdateData(FALSE);
    return TRUE;
}

void CDrawCygDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    SetDialogData(_T("宽度"), m_width);
    SetDialogData(_T("半径"), m_radius);
    EndDialog(IDOK);
}

// ---- storage yards ----

void CDrawDcDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_DRAWDC, L"绘制堆场", 200, 110);
    t.controls = {
        win::GroupBox(IDC_STATIC, L"堆场设置", 6, 4, 188, 80),
        win::LText(IDC_STATIC, L"堆场形状：", 12, 18, 50, 10),
        win::ComboBoxControl(IDC_DC_SHAPE, 12, 30, 78, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                             {L"一般堆场", L"散料堆场"}),
        win::LText(IDC_STATIC, L"轮廓线宽度：", 12, 50, 60, 10),
        win::EditText(IDC_DC_WIDTH, 12, 62, 78, 12),
        win::Control(IDC_DC_PICTURE, L"Static", L"", SS_BITMAP | SS_CENTERIMAGE, 104, 14, 80, 64),
        win::PushButton(IDC_SITE_DRAW, L"绘制", 20, 90, 50, 14),
        win::PushButton(IDC_SITE_SELECT, L"选择", 75, 90, 50, 14),
        win::PushButton(IDCANCEL, L"退出(&C)", 130, 90, 50, 14),
    };
    win::RegisterDialog(module, t);
}

CDrawDcDlg::CDrawDcDlg() : CSiteSymbolDlg(IDD_DRAWDC) {}

void CDrawDcDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_DC_SHAPE, m_shape);
    DDX_Text(pDX, IDC_DC_WIDTH, m_width);
}

BOOL CDrawDcDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    StartDialog();
    // Shape 1 shows the bulk yard; any other index, including -1 for no selection, falls back to
    // the general one.
    ShowPicture(IDC_DC_PICTURE, m_shape == 1 ? IDB_DC_BULK : IDB_DC_GENERAL);
    UpdateData(FALSE);
    return TRUE;
}

void CDrawDcDlg::OnShapeChange()
{
    UpdateData(TRUE);
    ShowPicture(IDC_DC_PICTURE, m_shape == 1 ? IDB_DC_BULK : IDB_DC_GENERAL);
}

// Serves both buttons in the manner of the wall dialog: the width is checked before the editor
// command begins, so a rejected number returns with nothing to complete.
void CDrawDcDlg::Run(int selectExisting)
{
    UpdateData(TRUE);
    double width = 0;
    if (!ReadFiniteField(m_width, L"宽度", width)) return;
    BeginEditorCommand();
    // The typed width is a size at drawing scale 1 and is multiplied by the scale: 0.5 at a scale
    // text of "1000" gives an outline 500 wide.
    DrawYard(m_shape, width * _ttof(g_Optbook.drawScale), selectExisting);
    if (selectExisting) CAD_FlushAcadGraphicsQueue();
    CompleteEditorCommand(TRUE);
}

void CDrawDcDlg::OnDraw() { Run(0); }
void CDrawDcDlg::OnSelect() { Run(1); }

BEGIN_MESSAGE_MAP(CDrawDcDlg, CAcUiDialog)
ON_CBN_SELCHANGE(IDC_DC_SHAPE, OnShapeChange)
ON_BN_CLICKED(IDC_SITE_DRAW, OnDraw)
ON_BN_CLICKED(IDC_SITE_SELECT, OnSelect)
END_MESSAGE_MAP()
