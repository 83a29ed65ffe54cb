/*
 * Builds the bus bay dialog in code, including a sketch drawn pixel by pixel, and moves its four
 * dimensions between edit boxes, member texts and the stored dialog data. Opening fills the
 * members from storage first and then the boxes; OK runs the other way, with a check in between.
 * The remember flag switches both storage steps together.
 */
#include "streetnet/ui/CarGangDlg.h"

#include <cmath>
#include <vector>

#include "win/Resources.h"
#include "streetnet/ui/FiniteFields.h"

namespace {

// The order is L1, L2, L3, width. OnInitDialog and OnOK pair these keys by index with their own
// arrays of members, so all three lists must keep the same order.
const ACHAR* const kKeys[4] = {L"长度1", L"长度2", L"长度3", L"宽度"};

win::DialogTemplate CarGangTemplate()
{
    return win::MakeDialog(IDD_CARGANG, L"道路车港", 200, 150,
                           {
                               win::GroupBox(IDC_STATIC, L"车港参数", 7, 4, 186, 50),
                               win::LText(IDC_STATIC, L"长度L1：", 14, 18, 34, 8),
                               win::EditText(IDC_CARGANG_L1, 50, 16, 40, 12),
                               win::LText(IDC_STATIC, L"长度L2：", 104, 18, 34, 8),
                               win::EditText(IDC_CARGANG_L2, 140, 16, 40, 12),
                               win::LText(IDC_STATIC, L"长度L3：", 14, 36, 34, 8),
                               win::EditText(IDC_CARGANG_L3, 50, 34, 40, 12),
                               win::LText(IDC_STATIC, L"宽度：", 104, 36, 34, 8),
                               win::EditText(IDC_CARGANG_WIDTH, 140, 34, 40, 12),
                               win::GroupBox(IDC_STATIC, L"示意图", 7, 58, 186, 66),
                               win::Control(IDB_CARGANG_SKETCH, L"Static", L"#201", SS_BITMAP, 14, 70, 172, 48),
                               win::DefPushButton(IDOK, L"确定", 40, 130, 50, 14),
                               win::PushButton(IDCANCEL, L"取消", 110, 130, 50, 14),
                           });
}

// A sketch of the bay: the kerb line with the lay-by pushed out of it.
std::vector<COLORREF> Sketch(int width, int height)
{
    std::vector<COLORREF> pixels(size_t(width) * height, RGB(255, 255, 255));
    auto line = [&](int x0, int y0, int x1, int y1) {
        // One pixel is set per step along the longer axis, so a slanted line has no gaps. From
        // (20, 50) to (45, 20) there are 30 steps, and step 15 sets (32, 35). The lower limit of 1
        // on the divisor covers a line of zero length.
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            const int x = x0 + (x1 - x0) * i / std::max(steps, 1), y = y0 + (y1 - y0) * i / std::max(steps, 1);
            pixels[size_t(y) * width + x] = RGB(0, 0, 0);
        }
    };
    line(0, 50, 20, 50);
    line(20, 50, 45, 20);
    line(45, 20, 115, 20);
    line(115, 20, 140, 50);
    line(140, 50, width - 1, 50);
    line(0, 60, width - 1, 60);
    return pixels;
}

}  // namespace

CCarGangDlg::CCarGangDlg(CWnd* parent, int remember) : CAcUiDialog(IDD_CARGANG, parent), m_remember(remember) {}

void CCarGangDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_CARGANG_L1, m_strL1);
    DDX_Text(dx, IDC_CARGANG_L2, m_strL2);
    DDX_Text(dx, IDC_CARGANG_L3, m_strL3);
    DDX_Text(dx, IDC_CARGANG_WIDTH, m_strWidth);
}

BOOL CCarGangDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    if (m_remember) {
        CString* texts[4] = {&m_strL1, &m_strL2, &m_strL3, &m_strWidth};
        for (int i = 0; i < 4; ++i) GetDialogData(kKeys[i], *texts[i]);
    }
    // Runs after the stored texts are in the members, since it is what copies them to the edit
    // boxes.
    UpdateData(FALSE);
    return TRUE;
}

void CCarGangDlg::OnOK()
{
    // Either failed check returns before anything is stored, and the dialog stays open for
    // correction.
    if (!UpdateData(TRUE)) return;
    if (!FieldsAreFinite({{L"长度L1", m_strL1}, {L"长度L2", m_strL2}, {L"长度L3", m_strL3}, {L"宽度", m_strWidth}}))
        return;
    if (m_remember) {
        const CString* texts[4] = {&m_strL1, &m_strL2, &m_strL3, &m_strWidth};
        for (int i = 0; i < 4; ++i) SetDialogData(kKeys[i], *texts[i]);
    }
    EndDialog(IDOK);
}

void RegisterCarGangResources(HINSTANCE module)
{
    win::RegisterDialog(module, CarGangTemplate());
    win::RegisterBitmapPixels(module, IDB_CARGANG_SKETCH, 160, 64, Sketch(160, 64));
}
