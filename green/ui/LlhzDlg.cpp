/*
 * Runs the hedge dialog, which collects spacing, width and style and ends in one of two ways, both
 * through Finish. The lengths travel between controls and members by data exchange, while the
 * style lives in m_style and is changed by the radio handlers, with ShowStyle bringing buttons and
 * picture into line. Finish checks the lengths, records in m_select which button was used, and
 * stores the values that OnInitDialog reads next time.
 */
#include "green/ui/LlhzDlg.h"

#include <vector>

#include "base/settings/DistOptbook.h"
#include "green/core/StepBounds.h"
#include "green/core/UnitTexts.h"
#include "green/ui/DialogInput.h"
#include "sys/Crt.h"
#include "win/Resources.h"

namespace {

// The two style pictures: clipped boxes in rows for the formal hedge, loose crowns for the natural one.
void RegisterStylePictures(HINSTANCE module)
{
    const int w = 64, h = 32;
    for (int style = 0; style < 2; ++style) {
        std::vector<COLORREF> pixels(w * h, RGB(255, 255, 255));
        for (int y = 8; y < 24; ++y)
            for (int x = 2; x < w - 2; ++x) {
                // Both styles repeat every 8 pixels. The formal one leaves out each eighth column
                // and row 15, which makes two rows of boxes 7 pixels wide. In the natural one the
                // first term is x % 8 - 4, the distance from the crown's axis: on the axis rows 10
                // to 22 are inked, at the cell's left edge (16 + dy * dy < 40) only rows 12 to 20.
                const bool ink = style == 0
                                     ? (x % 8 != 0 && y != 15)
                                     : ((x - 8 * (x / 8) - 4) * (x - 8 * (x / 8) - 4) + (y - 16) * (y - 16) < 40);
                if (ink) pixels[y * w + x] = RGB(0, 128, 0);
            }
        win::RegisterBitmapPixels(module, style == 0 ? CLlhzDlg::IDB_FORMAL : CLlhzDlg::IDB_NATURAL, w, h, pixels);
    }
}

}  // namespace

CLlhzDlg::CLlhzDlg() : CAcUiDialog(IDD) {}

void CLlhzDlg::RegisterTemplate(HINSTANCE module)
{
    // WS_GROUP stands on the first radio button only, so the two form one group and checking one
    // clears the other.
    win::RegisterDialog(
        module, win::MakeDialog(IDD, L"绿篱绘制", 200, 120,
                                {
                                    win::LText(IDC_STATIC, L"间距(D)", 8, 10, 34, 10),
                                    win::EditText(IDC_SPACING, 44, 8, 50, 14),
                                    win::PushButton(IDC_PICK_SPACING, L"", 96, 8, 14, 14),
                                    win::LText(IDC_STATIC, L"宽度(W)", 8, 30, 34, 10),
                                    win::EditText(IDC_WIDTH, 44, 28, 50, 14),
                                    win::PushButton(IDC_PICK_WIDTH, L"", 96, 28, 14, 14),
                                    win::AutoRadioButton(IDC_FORMAL, L"整型绿篱", 8, 50, 60, 12, WS_GROUP),
                                    win::AutoRadioButton(IDC_NATURAL, L"自然型绿篱", 8, 64, 60, 12),
                                    win::Control(IDC_PICTURE, L"Static", L"", SS_BITMAP | WS_BORDER, 120, 8, 64, 32),
                                    win::PushButton(IDC_SELECT, L"选线", 8, 98, 50, 14),
                                    win::PushButton(IDC_DRAW, L"绘线", 62, 98, 50, 14),
                                    win::PushButton(IDCANCEL, L"取消", 142, 98, 50, 14),
                                }));
    RegisterStylePictures(module);
}

BOOL CLlhzDlg::OnInitDialog()
{
    GetDialogData(_T("插补间距"), m_spacing);
    GetDialogData(_T("绿篱宽度"), m_width);
    GetDialogData(_T("绿篱样式"), m_style);
    GetDialogData(_T("图形单位"), m_unitFlag);
    // Both texts are handed over by address before the base call, so the controls are filled with
    // the adjusted values.
    AdjustLengthTexts(m_unitFlag, g_Optbook.unitConversion != 0, {&m_spacing, &m_width});
    CAcUiDialog::OnInitDialog();
    TakeParentIcons(*this);
    // Subclassing needs the button windows, which exist by now, and AutoLoad needs the subclassed
    // buttons, so this order has to stay.
    m_pickSpacing.SubclassDlgItem(IDC_PICK_SPACING, this);
    m_pickWidth.SubclassDlgItem(IDC_PICK_WIDTH, this);
    m_pickSpacing.AutoLoad();
    m_pickWidth.AutoLoad();
    ShowStyle();
    return TRUE;
}

void CLlhzDlg::DoDataExchange(CDataExchange* pDX)
{
    // The style is not exchanged here: the radio handlers set m_style directly, and UpdateData
    // leaves it alone.
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SPACING, m_spacing);
    DDX_Text(pDX, IDC_WIDTH, m_width);
}

void CLlhzDlg::ShowStyle()
{
    // CheckRadioButton clears the id range from IDC_FORMAL to IDC_NATURAL before checking one, so
    // the two ids must stay adjacent. A stored style other than 1 shows as formal.
    CheckRadioButton(IDC_FORMAL, IDC_NATURAL, m_style == 1 ? IDC_NATURAL : IDC_FORMAL);
    HBITMAP picture = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_style == 1 ? IDB_NATURAL : IDB_FORMAL));
    GetDlgItem(IDC_PICTURE)->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
}

void CLlhzDlg::OnFormal()
{
    m_style = 0;
    ShowStyle();
}

void CLlhzDlg::OnNatural()
{
    m_style = 1;
    ShowStyle();
}

void CLlhzDlg::OnPickSpacing() { PickLengthText(*this, _T("\n指定间距<%s>:"), m_spacing); }

void CLlhzDlg::OnPickWidth() { PickLengthText(*this, _T("\n指定宽度<%s>:"), m_width); }

// Common end of both buttons; select is 1 for picking lines and 0 for drawing them. A refused
// length returns before m_select or any stored value changes, and the dialog stays open. Text
// without a leading number reads as 0.
void CLlhzDlg::Finish(int select)
{
    UpdateData(TRUE);
    // The outline's steps and the wave's spacing must advance, or drawing would never end.
    if (!IsPositiveLength(_tstof(m_spacing)) || !IsPositiveLength(_tstof(m_width))) {
        AfxMessageBox(_T("间距和宽度必须大于0"));
        return;
    }
    m_select = select;
    SetDialogData(_T("插补间距"), m_spacing);
    SetDialogData(_T("绿篱宽度"), m_width);
    SetDialogData(_T("绿篱样式"), m_style);
    SetDialogData(_T("图形单位"), m_unitFlag);
    EndDialog(IDOK);
}

void CLlhzDlg::OnSelect() { Finish(1); }

void CLlhzDlg::OnDraw() { Finish(0); }

BEGIN_MESSAGE_MAP(CLlhzDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_FORMAL, OnFormal)
ON_BN_CLICKED(IDC_NATURAL, OnNatural)
ON_BN_CLICKED(IDC_PICK_SPACING, OnPickSpacing)
ON_BN_CLICKED(IDC_PICK_WIDTH, OnPickWidth)
ON_BN_CLICKED(IDC_SELECT, OnSelect)
ON_BN_CLICKED(IDC_DRAW, OnDraw)
END_MESSAGE_MAP()
