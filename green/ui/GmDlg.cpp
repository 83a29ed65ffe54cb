/*
 * Runs the shrub dialog: preview bitmaps are drawn in memory and registered with the template,
 * then the user picks a kind and a point spacing. RegisterTemplate has to run before the dialog
 * opens, since ShowPreview loads the bitmaps by id. OnInitDialog restores the stored values, and
 * OnOK writes them back under the same keys once the spacing passes its check.
 */
#include "green/ui/GmDlg.h"

#include <cmath>
#include <vector>

#include "base/settings/DistOptbook.h"
#include "green/core/StepBounds.h"
#include "green/core/UnitTexts.h"
#include "sys/Crt.h"
#include "win/Resources.h"

namespace {

// The four previews: wavy green rings, hatched for the evergreen kinds, dotted for the flowering ones.
void RegisterPreviews(HINSTANCE module)
{
    const int w = 64, h = 48;
    for (int p = 0; p < 4; ++p) {
        std::vector<COLORREF> pixels(w * h, RGB(255, 255, 255));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double dx = (x - w / 2) / 28.0, dy = (y - h / 2) / 20.0;
                // The sine moves the radius by up to 0.06 either way, which gives the ring eight
                // lobes; the divisors 28 and 20 flatten it to an ellipse. Right of the centre on
                // the middle row the angle is 0, so the ring covers x 56 to 58 (24/28 = 0.857 to
                // 26/28 = 0.929).
                const double r = std::sqrt(dx * dx + dy * dy) + 0.06 * std::sin(8 * std::atan2(dy, dx));
                if (std::fabs(r - 0.9) < 0.05) pixels[y * w + x] = RGB(0, 128, 0);
                const bool evergreen = p == 1 || p == 3;  // 241 常绿灌木, 243 常绿花灌木
                if (r < 0.85 && evergreen && (x + y) % 6 == 0) pixels[y * w + x] = RGB(0, 160, 0);
                // Written after the hatch so that a dot wins where both fall, as at x 28, y 20 for
                // p 3.
                if (r < 0.85 && (p == 0 || p == 3) && x % 8 == 4 && y % 8 == 4) pixels[y * w + x] = RGB(200, 0, 120);
            }
        win::RegisterBitmapPixels(module, CGmDlg::IDB_PREVIEW + p, w, h, pixels);
    }
}

// The position in this array is the value of m_kind, which is also stored, so reordering changes
// what saved settings mean.
const wchar_t* const kKinds[4] = {L"常绿灌木", L"落叶灌木", L"常绿花灌木", L"落叶花灌木"};

}  // namespace

CGmDlg::CGmDlg() : CAcUiDialog(IDD) {}

void CGmDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(
        module,
        win::MakeDialog(IDD, L"绘制灌木", 160, 110,
                        {
                            win::ComboBoxControl(IDC_KIND, 8, 8, 80, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                                                 {kKinds[0], kKinds[1], kKinds[2], kKinds[3]}),
                            win::LText(IDC_STATIC, L"插补间距：", 8, 30, 40, 10),
                            win::EditText(IDC_SPACING, 50, 28, 38, 14),
                            win::Control(IDC_PICTURE, L"Static", L"", SS_BITMAP | WS_BORDER, 92, 8, 64, 48),
                            win::DefPushButton(IDOK, L"确定", 52, 88, 46, 14),
                            win::PushButton(IDCANCEL, L"取消", 106, 88, 46, 14),
                        }));
    RegisterPreviews(module);
}

BOOL CGmDlg::OnInitDialog()
{
    GetDialogData(_T("选择类型"), m_kind);
    GetDialogData(_T("弧长度"), m_spacing);
    GetDialogData(_T("图形单位"), m_unitFlag);
    if (m_kind < 0 || m_kind > 3) m_kind = 0;
    // Must precede the base call, whose data exchange copies the members into the controls.
    AdjustLengthTexts(m_unitFlag, g_Optbook.unitConversion != 0, {&m_spacing});
    CAcUiDialog::OnInitDialog();
    ShowPreview();
    return TRUE;
}

void CGmDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_KIND, m_kind);
    DDX_Text(pDX, IDC_SPACING, m_spacing);
}

// Kinds 0 to 2 take the ids after IDB_PREVIEW and kind 3 takes IDB_PREVIEW itself: 1 gives 242, 3
// gives 240.
void CGmDlg::ShowPreview()
{
    // 241 常绿灌木, 242 落叶灌木, 243 常绿花灌木, 240 落叶花灌木.
    const int picture = m_kind <= 2 ? IDB_PREVIEW + 1 + m_kind : IDB_PREVIEW;
    HBITMAP bitmap = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(picture));
    GetDlgItem(IDC_PICTURE)->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
}

void CGmDlg::OnKindChange()
{
    UpdateData(TRUE);
    ShowPreview();
}

void CGmDlg::OnOK()
{
    UpdateData(TRUE);
    // The outline's sampling would never end.
    if (!IsPositiveLength(hostsys::crtAtof(m_spacing.GetString()))) {
        AfxMessageBox(_T("间距必须大于0"));
        return;
    }
    SetDialogData(_T("选择类型"), m_kind);
    SetDialogData(_T("弧长度"), m_spacing);
    SetDialogData(_T("图形单位"), m_unitFlag);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CGmDlg, CAcUiDialog)
ON_CBN_SELCHANGE(IDC_KIND, OnKindChange)
END_MESSAGE_MAP()
