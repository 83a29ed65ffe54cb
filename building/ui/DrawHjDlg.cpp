/*
 * Collects the pergola's height, width, spacing and layout, then closes with a choice between
 * drawing a guide line and selecting one. Stored values are fitted to the drawing's unit on
 * opening and written back by Close, which the two action buttons and Enter share. Width and
 * spacing can also be measured in the drawing through PickDistance. The caller gets IDOK for both
 * choices and tells them apart by m_drawGuide.
 */
#include "building/ui/DrawHjDlg.h"

#include "building/ui/DialogIds.h"
#include "ed/acedads.h"
#include "win/Resources.h"

void CDrawHjDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_DRAWHJ, L"绘制花架", 170, 116);
    // WS_GROUP on the first radio button starts the group in which the two layout choices clear
    // each other.
    t.controls = {
        win::GroupBox(IDC_STATIC, L"花架设置", 6, 4, 158, 86),
        win::LText(IDC_HJ_HEIGHTLABEL, L"花架高度：", 12, 18, 44, 10),
        win::EditText(IDC_HJ_HEIGHT, 60, 16, 50, 12),
        win::PushButton(IDC_HJ_PICKWIDTH, L"宽度 <", 12, 34, 44, 13),
        win::EditText(IDC_HJ_WIDTH, 60, 34, 50, 12),
        win::PushButton(IDC_HJ_PICKSPACING, L"间距 <", 12, 52, 44, 13),
        win::EditText(IDC_HJ_SPACING, 60, 52, 50, 12),
        win::AutoCheckBox(IDC_HJ_SINGLE, L"单线", 116, 34, 40, 10),
        win::AutoRadioButton(IDC_HJ_REGULAR, L"自动布置", 12, 72, 60, 10, WS_GROUP | WS_TABSTOP),
        win::AutoRadioButton(IDC_HJ_ONEBYONE, L"逐个布置", 80, 72, 60, 10),
        win::DefPushButton(IDC_SITE_DRAW, L"绘线", 6, 96, 50, 14),
        win::PushButton(IDC_SITE_SELECT, L"选线", 60, 96, 50, 14),
        win::PushButton(IDCANCEL, L"取消(&C)", 114, 96, 50, 14),
    };
    win::RegisterDialog(module, t);
}

CDrawHjDlg::CDrawHjDlg(CWnd* parent) : CSiteSymbolDlg(IDD_DRAWHJ) { (void)parent; }

void CDrawHjDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_HJ_HEIGHT, m_height);
    DDX_Text(pDX, IDC_HJ_WIDTH, m_width);
    DDX_Text(pDX, IDC_HJ_SPACING, m_spacing);
    DDX_Check(pDX, IDC_HJ_SINGLE, m_singleLine);
}

BOOL CDrawHjDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    StartDialog();
    // The height is kept but not offered.
    for (int id : {IDC_HJ_HEIGHT, IDC_HJ_HEIGHTLABEL})
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
    // The lengths and the unit flag are read before FollowDrawingUnit, which takes them all, and
    // the transfer follows so that the edits show its result.
    GetDialogData(_T("花架间距"), m_spacing);
    GetDialogData(_T("花架高度"), m_height);
    GetDialogData(_T("左边宽度"), m_width);
    GetDialogData(_T("布置方式"), m_layout);
    GetDialogData(_T("图形单位"), m_inMetres);
    FollowDrawingUnit({&m_height, &m_width, &m_spacing}, m_inMetres);
    UpdateData(FALSE);
    // The radio buttons have no DDX line, so they are set by hand from m_layout, and a value other
    // than 1 checks the regular layout. CheckRadioButton clears the ids between its two bounds, so
    // the pair must stay in order.
    CheckRadioButton(IDC_HJ_REGULAR, IDC_HJ_ONEBYONE, m_layout == 1 ? IDC_HJ_ONEBYONE : IDC_HJ_REGULAR);
    return TRUE;
}

// The two radio handlers are what keeps m_layout current after opening.
void CDrawHjDlg::OnRegular()
{
    UpdateData(TRUE);
    m_layout = 0;
}

void CDrawHjDlg::OnOneByOne()
{
    UpdateData(TRUE);
    m_layout = 1;
}

// text is the member behind the edit, and format must hold one %s for its present value. The first
// transfer puts typed text into the prompt and keeps the closing transfer from undoing edits in
// the other boxes.
void CDrawHjDlg::PickDistance(CString& text, const ACHAR* format)
{
    UpdateData(TRUE);
    // The dialog gives way to the drawing editor between this call and CompleteEditorCommand,
    // which runs after a cancelled pick too.
    BeginEditorCommand();
    CString prompt;
    prompt.Format(format, text.GetString());
    ads_real distance = 0;
    // A result other than RTNORM, such as Enter or Esc, keeps the old text. A picked 2.456 becomes
    // "2.46".
    if (acedGetDist(nullptr, prompt, &distance) == RTNORM) text.Format(_T("%0.2f"), distance);
    CompleteEditorCommand();
    UpdateData(FALSE);
}

void CDrawHjDlg::OnPickWidth() { PickDistance(m_width, _T("\n指定宽度<%s>:")); }
void CDrawHjDlg::OnPickSpacing() { PickDistance(m_spacing, _T("\n指定间距<%s>:")); }

// A failed transfer keeps the dialog open with nothing stored. The unit flag is saved beside the
// lengths so that the next opening knows which unit they are in.
void CDrawHjDlg::Close(int drawGuide)
{
    if (!UpdateData(TRUE)) return;
    SetDialogData(_T("花架间距"), m_spacing);
    SetDialogData(_T("花架高度"), m_height);
    SetDialogData(_T("左边宽度"), m_width);
    CString number;
    number.Format(_T("%d"), m_layout);
    SetDialogData(_T("布置方式"), number);
    number.Format(_T("%d"), m_inMetres);
    SetDialogData(_T("图形单位"), number);
    m_drawGuide = drawGuide;
    EndDialog(IDOK);
}

// The argument ends up in m_drawGuide: 1 to draw the guide, 0 to select an existing one.
void CDrawHjDlg::OnDrawGuide() { Close(1); }
void CDrawHjDlg::OnPickGuide() { Close(0); }
// Enter presses the default button, "绘线": the guide mode is always set.
void CDrawHjDlg::OnOK() { Close(1); }

BEGIN_MESSAGE_MAP(CDrawHjDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_HJ_REGULAR, OnRegular)
ON_BN_CLICKED(IDC_HJ_ONEBYONE, OnOneByOne)
ON_BN_CLICKED(IDC_HJ_PICKWIDTH, OnPickWidth)
ON_BN_CLICKED(IDC_HJ_PICKSPACING, OnPickSpacing)
ON_BN_CLICKED(IDC_SITE_DRAW, OnDrawGuide)
ON_BN_CLICKED(IDC_SITE_SELECT, OnPickGuide)
END_MESSAGE_MAP()
